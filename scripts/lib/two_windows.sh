# Two window copies side by side on one virtual cable, each with its own
# program folder and a sample drive C: they find each other by themselves,
# and a person browses both PCs. Sourced by scripts/demo when a display is
# there; uses lib/demo_session.sh. Ends when both windows are closed.

# A program folder whose window stands at LEFT (pixels), 760 by 700.
window_folder() {
  local folder=$1 left=$2
  mkdir -p "$folder/C"
  # Twips: 15 to the pixel.
  printf '[Tandrel]\r\nLeft= %d\r\nTop= 600\r\nWidth= 11400\r\nHeight= 10500\r\nNewUsers=0\r\n[Drives]\r\nC=5,%s\r\n' \
    $((left * 15)) "$folder/C" >"$folder/Tandrel.Ini"
}

two_windows_demo() {
  local bin=$1 root=$2
  local cable="$root/cable"
  window_folder "$root/pc1" 20
  window_folder "$root/pc2" 800
  mkdir -p "$root/pc1/C/Reports/2026" "$root/pc1/C/Photos" "$root/pc2/C/Incoming" "$root/pc2/C/Music"
  echo "Quarterly figures" >"$root/pc1/C/Reports/summary.txt"
  echo "Minutes of the meeting" >"$root/pc1/C/Reports/2026/minutes.txt"
  head -c 3000000 /dev/urandom >"$root/pc1/C/Photos/holiday.raw"
  head -c 1500000 /dev/urandom >"$root/pc2/C/Incoming/scan.pdf"
  echo "Two program copies with windows on one cable ($cable):"
  echo "  PC 1 (left) has $root/pc1/C, PC 2 (right) has $root/pc2/C."
  echo "They look for each other; once connected, each shows the other's drive C"
  echo "in its Remote pane. Close both windows to end the demo."
  XDG_DATA_HOME="$root/pc1/share" "$bin/Tandrel" --folder "$root/pc1" --cable "$cable" 2>"$root/pc1.log" &
  local first=$!
  demo_track "$first"
  XDG_DATA_HOME="$root/pc2/share" "$bin/Tandrel" --folder "$root/pc2" --cable "$cable" --port 278 2>"$root/pc2.log" &
  local second=$!
  demo_track "$second"
  wait "$first" 2>/dev/null || true
  demo_forget "$first"
  wait "$second" 2>/dev/null || true
  demo_forget "$second"
}
