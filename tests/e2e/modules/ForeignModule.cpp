// Libraries put in the SDL module's place to see them refused. With INKGUARD_OTHER_STAMP: the
// module's entry point, answering with the stamp of another build (a stale module beside a
// newer game); without it: a library that has no such entry (a foreign one).
#include <cstdint>

#ifdef INKGUARD_OTHER_STAMP
extern "C" __attribute__((visibility("default"))) const void* inkguard_sdl_open(uint64_t, const void*,
                                                                                uint64_t* moduleStamp) {
    if (moduleStamp) *moduleStamp = INKGUARD_OTHER_STAMP;
    return nullptr;
}
#else
extern "C" __attribute__((visibility("default"))) int inkguard_something_else() {
    return 0;
}
#endif
