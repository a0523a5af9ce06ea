# Two program copies on one virtual cable: a serving copy (Tandrel --serve)
# and the command-line client acting on it, each with its own program folder
# and drive C in a sample tree. Sourced by scripts/demo after the build;
# uses lib/demo_session.sh.

# two_copies_demo BIN FOLDER: everything lives in FOLDER, the cable file too.
two_copies_demo() {
  local bin=$1 root=$2
  local cable="$root/cable"
  mkdir -p "$root/pc1/C/Reports/2026" "$root/pc1/C/Photos" "$root/pc2/C/Incoming"
  printf '[Drives]\r\nC=5,%s\r\n' "$root/pc1/C" >"$root/pc1/Tandrel.Ini"
  printf '[Drives]\r\nC=5,%s\r\n' "$root/pc2/C" >"$root/pc2/Tandrel.Ini"
  echo "Quarterly figures" >"$root/pc1/C/Reports/summary.txt"
  echo "Minutes of the meeting" >"$root/pc1/C/Reports/2026/minutes.txt"
  head -c 3000000 /dev/urandom >"$root/pc1/C/Photos/holiday.raw"
  head -c 1500000 /dev/urandom >"$root/pc2/C/Incoming/scan.pdf"

  echo "PC 1 serves its drive C ($root/pc1/C); PC 2 acts on it over cable $cable."
  # Its trash lies inside the sample tree, not in the user's own.
  XDG_DATA_HOME="$root/pc1/share" "$bin/Tandrel" --serve --folder "$root/pc1" --cable "$cable" 2>"$root/pc1.log" &
  local server=$!
  demo_track "$server"
  demo_failure_log="$root/pc1.log"
  demo_wait_for "$root/pc1.log" '^Tandrel [^ ]* serving on port ' "$server" "${DEMO_READY_SECONDS:-10}" "The serving copy"

  local client=("$bin/tdclient" --folder "$root/pc2" --cable "$cable" --port 278)
  # The first command finds the serving copy by the connection search, as
  # two PCs do; once they know each other the rest need not search again.
  echo; echo "\$ tdclient info    (it looks for the other PC first)"
  "${client[@]}" info
  run() { echo; echo "\$ tdclient $*"; "${client[@]}" --no-search "$@"; }
  run folders 'C:\'
  run files 'C:\Reports'
  run get 'C:\Photos\holiday.raw' "$root/pc2/C/holiday.raw"
  cmp -s "$root/pc1/C/Photos/holiday.raw" "$root/pc2/C/holiday.raw" && echo "(the fetched copy is identical)"
  run put "$root/pc2/C/Incoming/scan.pdf" 'C:\Reports\scan.pdf'
  run mkdir 'C:\Archive'
  run mv 'C:\Reports\summary.txt' 'C:\Archive\summary.txt'
  run rm 'C:\Reports\2026\minutes.txt'
  run files 'C:\Archive'
  demo_stop "$server"
  demo_failure_log=""
  echo; echo "What PC 1 served (its log):"
  sed 's/^/  /' "$root/pc1.log"
}
