#!/usr/bin/env bash
# `make run` without a display (scripts/run.sh) with a stand-in for the game that notes how it is
# started: every solved level once, in number order, each with a screenshot taken while its round
# still runs (--seconds before the round's end), never a window.
#   make_run_check.sh RUN_SH SOLUTIONS_DIR WORK
set -euo pipefail
run_sh=$1 solutions=$2 work=$3
rm -rf "$work" && mkdir -p "$work/build"
cat > "$work/build/inkguard" <<'STUB'
#!/usr/bin/env bash
echo "$*" >> "$(dirname "$0")/calls"
STUB
chmod +x "$work/build/inkguard"
env -u DISPLAY -u WAYLAND_DISPLAY bash "$run_sh" "$work/build" > "$work/out"
expected=$(ls "$solutions" | sed -n 's/^level-\([0-9][0-9]*\)\.replay$/\1/p' | sort -n | tr '\n' ' ')
played=$(sed -n 's/.*--level \([0-9]*\) .*/\1/p' "$work/build/calls" | tr '\n' ' ')
if [ "$played" != "$expected" ]; then
  echo "levels played: $played"; echo "expected:      $expected"; exit 1
fi
while read -r call; do
  for flag in --headless --seconds --screenshot; do
    case " $call " in *" $flag "*) ;; *) echo "no $flag in: $call"; exit 1 ;; esac
  done
done < "$work/build/calls"
rm -rf "$work"
