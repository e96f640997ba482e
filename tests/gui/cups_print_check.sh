#!/usr/bin/env bash
# Printing as a user meets it, through a real print server. Starts a private CUPS server (its
# own configuration, spool, logs and socket in a temporary directory) with a cups-pdf queue
# that writes into that directory, has the program print the resting report of a document of
# three results to the queue (File > Print, through Qt's CUPS print support), and checks that
# a PDF arrives holding the report's text.
#
# usage: cups_print_check.sh PRINT_DRIVER DOCUMENT_MAKER
# Exit status 0 when the check passes, 1 when it fails, 77 when it cannot run (skipped).
set -euo pipefail

driver=$1
maker=$2
queue=ZorvelPDF
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
pdf_config=/etc/cups/cups-pdf.conf

skip() {
  echo "SKIP: $*"
  exit 77
}

for tool in cupsd lpadmin lpstat pdftotext pdfinfo timeout; do
  command -v "$tool" >/dev/null || skip "$tool not found (packages cups, cups-client, poppler-utils)"
done
[[ -e $backend && -f $ppd && -f $pdf_config ]] || skip "cups-pdf not found (package printer-driver-cups-pdf)"
# The PDF printer takes PostScript: the server converts the program's PDF with this filter.
[[ -x /usr/lib/cups/filter/pdftops ]] || skip "the pdftops filter not found (package cups-filters)"
# The backend may only be run by a server running as root (it is private to root, 0700).
[[ $(id -u) -eq 0 ]] || skip "the cups-pdf backend needs a print server started as root"

# Under /tmp: a short socket path, and where the confinement profiles of the print server and
# the PDF printer (AppArmor) let them read and write.
work=$(mktemp -d /tmp/zorvel-cups.XXXXXX)
chmod 755 "$work"  # the filters run as the user lp
cupsd_pid=
instance_config=

cleanup() {
  if [[ -n $cupsd_pid ]] && kill -0 "$cupsd_pid" 2>/dev/null; then
    # The server stops its jobs' filters and backends as it goes.
    kill -TERM "$cupsd_pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$cupsd_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  [[ -n $instance_config ]] && rm -f "$instance_config"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

show_logs() {
  for log in "$work"/log/error_log "$work"/log/cups-pdf-*_log "$work"/log/cupsd.out; do
    [[ -f $log ]] || continue
    echo "--- $log (end)"
    grep -v '^D ' "$log" | tail -n 25 || true
  done
}

fail() {
  echo "FAIL: $*"
  show_logs
  exit 1
}

mkdir -p "$work"/{etc/ppd,etc/ssl,spool/tmp,cache,state,log,out,pdf-spool,home,app}
mkdir -m 700 "$work/run"
socket=$work/run/cups.sock
export CUPS_SERVER=$socket
export HOME=$work/home  # no lpoptions of the user's

cat >"$work/etc/cups-files.conf" <<EOF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
ServerKeychain $work/etc/ssl
Printcap $work/state/printcap
SystemGroup root
FileDevice No
EOF
# Only root can reach the socket (its directory is root's alone), so the server asks no
# password; it announces nothing on the network.
cat >"$work/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel debug
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
MaxJobs 10
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
# cups-pdf reads its settings from a fixed place only (/etc/cups): they go there in a mount
# namespace of the server's own, or, where namespaces are not allowed (a container), as a
# configuration of a cups-pdf instance named after this run, removed at the end.
cat >"$work/cups-pdf.conf" <<EOF
Out $work/out
Spool $work/pdf-spool
Log $work/log
GSTmp $work/spool/tmp
Grp lp
LogType 7
TitlePref 1
EOF
start_server=(cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf")
if unshare --mount --propagation private true 2>/dev/null; then
  uri=cups-pdf:/
  unshare --mount --propagation private -- sh -c \
    'mount --bind "$0" /etc/cups/cups-pdf.conf && exec "$@"' "$work/cups-pdf.conf" \
    "${start_server[@]}" >"$work/log/cupsd.out" 2>&1 &
  cupsd_pid=$!
else
  instance=$(basename "$work")
  instance_config=/etc/cups/cups-pdf-$instance.conf
  cp "$work/cups-pdf.conf" "$instance_config"
  uri=cups-pdf:/$instance
  "${start_server[@]}" >"$work/log/cupsd.out" 2>&1 &
  cupsd_pid=$!
fi

started=0
for _ in $(seq 100); do
  if ! kill -0 "$cupsd_pid" 2>/dev/null; then
    show_logs
    skip "the print server did not start"
  fi
  if [[ -S $socket ]] && timeout 5 lpstat -r 2>/dev/null | grep -q "is running"; then
    started=1
    break
  fi
  sleep 0.1
done
[[ $started == 1 ]] || skip "the print server did not answer within 10 s"

# The program's PDF becomes PostScript for the printer and PDF again: rendered by pdftocairo
# its text stays text (the other renderers leave glyphs that no longer map to characters).
timeout 20 lpadmin -p "$queue" -E -v "$uri" -P "$ppd" -o pdftops-renderer-default=pdftocairo \
  2>"$work/log/lpadmin.err" \
  || fail "lpadmin could not add the queue: $(cat "$work/log/lpadmin.err")"
timeout 5 lpstat -p "$queue" | grep -q "enabled" || fail "the queue $queue is not enabled"

document=$work/three_results.zv
"$maker" "$document"
echo "printing the resting report to $queue"
env QT_QPA_PLATFORM=offscreen TEMP="$work/app" XDG_CONFIG_HOME="$work/app/config" \
  XDG_CACHE_HOME="$work/app/cache" XDG_DATA_HOME="$work/app/data" \
  XDG_RUNTIME_DIR="$work/run" timeout 30 "$driver" "$queue" "$document" \
  || fail "the program did not print to $queue"

# The job goes through the server's filters to the PDF printer; it is done when it is listed
# among the completed jobs and its file is in the output folder.
done_at=$((SECONDS + 30))
pdf=
while ((SECONDS < done_at)); do
  if timeout 5 lpstat -W completed -o "$queue" 2>/dev/null | grep -q "^$queue-"; then
    pdf=$(find "$work/out" -name '*.pdf' -print -quit)
    [[ -n $pdf ]] && break
  fi
  sleep 0.2
done
[[ -n $pdf ]] || fail "no PDF arrived within 30 s (jobs: $(lpstat -W all -o 2>&1 | tr '\n' ' '))"
echo "PASS: a PDF arrived: $(basename "$pdf")"
# cups-pdf names the file after the job, and the job is named after the document.
case $(basename "$pdf") in
  three_results*) echo "PASS: the job carries the document's name" ;;
  *) fail "the job is not named after the document" ;;
esac

pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[[ ${pages:-0} -ge 1 ]] || fail "the PDF has no pages"
text=$(pdftotext -layout "$pdf" -)
failed=0
for expected in "Average Resting Potentials" "-82.2" "-90.4" "-51.0"; do
  if grep -qF -- "$expected" <<<"$text"; then
    echo "PASS: the printed report holds \"$expected\""
  else
    echo "FAIL: the printed report lacks \"$expected\""
    failed=1
  fi
done
if [[ $failed == 1 ]]; then
  echo "--- the PDF's text:"
  head -n 40 <<<"$text"
  exit 1
fi
echo "$pages page(s) printed through $queue"
