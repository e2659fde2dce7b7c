# Sourced by the benches that play the stored solutions. play_solution BUILD GAME_DIR SOLUTION [OPTION ...] plays
# one solution headless with the game's logic only, from boot through its last input, with the options given (for
# example --record FILE); it sets name (stageNN-normal or -hard) and frames (the run's length).
play_solution() {
  local build=$1 game=$2 solution=$3 stage difficulty=1
  shift 3
  name=$(basename "$solution" .txt)
  stage=$((10#${name:5:2}))
  [[ $name == *hard ]] && difficulty=2
  frames=$(awk '!/^#/ && NF {s += $1} END {print s + 2}' "$solution")
  "$build/kaede" --headless --no-draw --workdir "$game" --stage "$stage" --difficulty "$difficulty" \
    --input "$solution" --frames "$frames" "$@" >/dev/null
}
