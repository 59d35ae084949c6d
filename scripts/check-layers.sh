#!/usr/bin/env bash
# Fails, naming the file and the include, when a file under src/ includes a
# header of a higher layer. The layers, lowest first: a folder may include
# its own headers and those of the folders before it.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(gfx base res ui profile world mission screens editor app)

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

status=0
while IFS= read -r -d '' file; do
  folder=${file#src/}
  folder=${folder%%/*}
  if [[ -z ${rank[$folder]+x} ]]; then
    echo "$file: the folder '$folder' has no place in the layer list of $0"
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    [[ $target == */* ]] || continue
    to=${target%%/*}
    if [[ -z ${rank[$to]+x} ]]; then
      echo "$file:$line: includes \"$target\" from '$to', which has no place in the layer list"
      status=1
    elif ((rank[$to] > rank[$folder])); then
      echo "$file:$line: includes \"$target\": $to is a higher layer than $folder"
      status=1
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" |
    sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(find src \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

[ "$status" -eq 0 ] && echo "layers: every include of src/ points to its own layer or a lower one"
exit "$status"
