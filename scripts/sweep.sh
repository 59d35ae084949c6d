#!/usr/bin/env bash
# Flies every level of the data set with the autopilot, in arcade and in
# hardcore, and writes the report: sweep.jsonl (the command's lines, with the
# difficulty added), sweep.csv (one row per level and difficulty) and
# sweep.png (one row per campaign stage: each mission's targets, hull left
# and aircraft lost, arcade beside hardcore). Then the whole campaign is
# flown from the main menu in both difficulties: campaign-arcade.jsonl and
# campaign-hardcore.jsonl (one line per mission, then the outcome).
#
#   scripts/sweep.sh [BUILD_DIR] [OUT_DIR] [LEVEL...]
#
# BUILD_DIR defaults to build-test (vx4 and run/data.pak), OUT_DIR to
# BUILD_DIR/sweep; without levels every level file of data.pak is flown.
# VX4_SWEEP_JOBS sets how many flights run at once (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
out=${2:-$build/sweep}
shift $(( $# > 2 ? 2 : $# ))
vx4=$(realpath "$build/vx4")
picture=$(realpath "$build/vx4sweeppng")
vx4data=$(realpath "$build/vx4data")
pak=$(realpath "$build/run/data.pak")
mkdir -p "$out"
out=$(realpath "$out")

if [ $# -gt 0 ]; then
  levels=("$@")
else
  mapfile -t levels < <("$build/vx4data" list "$pak" | awk -F'\t' '$1 ~ /^level\\[^\\]*\.lvl$/ {sub(/^level\\/, "", $1); sub(/\.lvl$/, "", $1); print $1}' | sort)
fi

fly() {  # LEVEL DIFFICULTY: one JSON line with the difficulty added
  local level=$1 difficulty=$2 dir
  dir=$(mktemp -d)
  ln -s "$pak" "$dir/data.pak"
  local line
  line=$(cd "$dir" && VX4_HEADLESS=1 timeout 600 "$vx4" -autopilot "$level" "$difficulty" 2>/dev/null | tail -n 1) || true
  rm -rf "$dir"
  if [ -z "$line" ]; then
    line="{\"level\":\"$level\",\"won\":false,\"missionResult\":-1,\"targets\":[],\"sorties\":0,\"aircraftLost\":0,\"hull\":0,\"bombs\":0,\"crates\":0,\"photos\":0,\"simulatedMs\":0,\"wallMs\":0}"
  fi
  echo "{\"difficulty\":$difficulty,${line#\{}"
}
export -f fly
export vx4 pak

start=$(date +%s)
for level in "${levels[@]}"; do
  for difficulty in 0 1; do echo "$level $difficulty"; done
done | xargs -P "${VX4_SWEEP_JOBS:-2}" -n 2 bash -c 'fly "$0" "$1"' > "$out/sweep.unsorted"
sort "$out/sweep.unsorted" > "$out/sweep.jsonl"
rm "$out/sweep.unsorted"

python3 - "$out/sweep.jsonl" "$out/sweep.csv" <<'PY'
import csv, json, sys
rows = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
rows.sort(key=lambda r: (r["level"], r["difficulty"]))
with open(sys.argv[2], "w", newline="") as f:
    w = csv.writer(f)
    w.writerow(["level", "difficulty", "won", "missionResult", "target1", "target2", "target3",
                "sorties", "aircraftLost", "hull", "bombs", "crates", "photos", "simulatedMs"])
    for r in rows:
        t = ["%d:%d" % (x["kind"], x["state"]) for x in r["targets"]] + ["", "", ""]
        w.writerow([r["level"], r["difficulty"], int(r["won"]), r["missionResult"], *t[:3], r["sorties"],
                    r["aircraftLost"], r["hull"], r["bombs"], r["crates"], r["photos"], r["simulatedMs"]])
for d in (0, 1):
    flown = [r for r in rows if r["difficulty"] == d]
    won = sum(1 for r in flown if r["won"])
    print("%s: %d of %d won" % ("hardcore" if d else "arcade", won, len(flown)))
PY
# The picture's rows: the campaign's stages with their missions in the
# campaign file's order, and what each flight did.
campaign_dir=$(mktemp -d)
ln -s "$pak" "$campaign_dir/data.pak"
(cd "$campaign_dir" && "$vx4data" dump campaign main) > "$out/campaign.json"
python3 - "$out/sweep.jsonl" "$out/campaign.json" "$out/sweep-rows.tsv" <<'PY'
import json, sys
flights = {}
for l in open(sys.argv[1]):
    if l.strip():
        r = json.loads(l)
        flights[(r["level"].lower(), r["difficulty"])] = r
stages = json.load(open(sys.argv[2]))["stages"]
with open(sys.argv[3], "w") as f:
    for n, stage in enumerate(stages, 1):
        for d in (0, 1):
            for m in stage["missions"]:
                level = m["levelFile"].rsplit(".", 1)[0]
                r = flights.get((level.lower(), d))
                if r is None:
                    continue
                targets = ",".join("%d:%d" % (t["kind"], t["state"]) for t in r["targets"])
                f.write("%d\t%s\t%d\t%d\t%s\t%d\t%d\n" % (n, level, d, int(r["won"]), targets, r["hull"], r["aircraftLost"]))
PY
"$picture" "$out/sweep-rows.tsv" "$out/sweep.png"

# The whole campaign from the main menu, in both difficulties.
for difficulty in 0 1; do
  name=$([ "$difficulty" = 1 ] && echo hardcore || echo arcade)
  rm -rf "${campaign_dir:?}"/*
  ln -s "$pak" "$campaign_dir/data.pak"
  campaign_start=$(date +%s)
  (cd "$campaign_dir" && VX4_HEADLESS=1 timeout 1800 "$vx4" -autopilot-campaign "$difficulty" 2>/dev/null) \
    > "$out/campaign-$name.jsonl" || true
  echo "campaign $name: $(tail -n 1 "$out/campaign-$name.jsonl") ($(( $(date +%s) - campaign_start )) s)"
done
rm -rf "$campaign_dir"

echo "wall time: $(( $(date +%s) - start )) s; report in $out"
