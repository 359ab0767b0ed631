// Keeps the game for offline play: the files of one build are stored at install, the page is
// taken from the network when there is one (so a new build is seen at once) and from the store
// when there is none. A new build comes with a new worker (its build name differs), which stores
// the new files and drops the old ones. The deploy step fills in the two names below.
const BUILD = '__INKGUARD_BUILD__';
const FILES = __INKGUARD_FILES__;
const STORE = 'inkguard-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(STORE).then((store) => store.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('inkguard-') && n !== STORE)
                                     .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's address carries flags (?level=2): one stored page serves them all.
async function page(request) {
  const store = await caches.open(STORE);
  try {
    const response = await fetch(request);
    if (response.ok) await store.put('./', response.clone());
    return response;
  } catch (offline) {
    const kept = await store.match('./');
    if (kept) return kept;
    throw offline;
  }
}

// Every other file has its content in its name or belongs to this build: the stored copy is it.
async function file(request) {
  const kept = await caches.match(request, { ignoreSearch: true });
  return kept || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? page(request) : file(request));
});
