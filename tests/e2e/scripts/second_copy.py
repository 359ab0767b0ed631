"""A second copy on one data folder while the first holds the preferences lock (stopped with
Ctrl-Z mid-save, say): the new start waits a moment, says so, then plays on without saving;
once the lock is let go, saving works again.

    second_copy.py INKGUARD REPLAY WORK
"""
import fcntl
import os
import shutil
import subprocess
import sys
import time

inkguard, replay, work = sys.argv[1:4]
data = os.path.join(work, "data")
shutil.rmtree(work, ignore_errors=True)
os.makedirs(data)
prefs = os.path.join(data, "prefs.txt")
saved = "# Preferences: one key=value a line\nSV_Gold=120\nSV_Level=1\nSV_heroId=1001\n"
with open(prefs, "w") as f:
    f.write(saved)
env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
command = [inkguard, "--headless", "--level", "1", "--replay", replay, "--data-dir", data]


def fail(why, run=None):
    detail = "" if run is None else "\n" + run.stdout + run.stderr
    sys.exit("second copy: " + why + detail)


lock = open(prefs + ".lock", "a")
fcntl.flock(lock, fcntl.LOCK_EX)
start = time.monotonic()
run = subprocess.run(command, capture_output=True, text=True, env=env, timeout=60)
took = time.monotonic() - start
# The notice waits for the player's OK above the field, so the replay's stroke may not land: the
# round is played to its end all the same.
if run.returncode != 0 or "result: " not in run.stdout:
    fail("the level should still be played to a result", run)
if took > 20:
    fail("the start hung for %.1f s" % took, run)
for want in ["Waiting for " + prefs + ".lock: another process holds it",
             "nothing is saved this run",
             'LoadingView: notice "Another copy of the game is using your progress"']:
    if want not in run.stderr:
        fail("expected '%s' in the log" % want, run)
with open(prefs) as f:
    if f.read() != saved:
        fail("the held file was written")
fcntl.flock(lock, fcntl.LOCK_UN)
lock.close()

run = subprocess.run(command, capture_output=True, text=True, env=env, timeout=60)
if run.returncode != 0 or "Waiting for" in run.stderr or "result: won level=1" not in run.stdout:
    fail("without the other copy the start should not wait", run)
with open(prefs) as f:
    if "SV_Gold=130" not in f.read():
        fail("the win should be saved once the lock is free", run)
