#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prepares a CUPS PDF printer for the printing test of the real program: starts
# cupsd when it is not running and adds the cups-pdf queue "NumoraPDF" when it is
# missing. It leaves the machine's default printer as it is: the test names the
# queue for the program it starts (PRINTER=NumoraPDF). Run as root; running it
# again changes nothing.
# Prints the folder where cups-pdf puts the PDFs of jobs printed by this user.
set -euo pipefail

queue=NumoraPDF
conf=/etc/cups/cups-pdf.conf

if [ "$(id -u)" -ne 0 ]; then
  echo "setup-cups.sh: must run as root" >&2
  exit 1
fi
for tool in cupsd lpadmin lpstat lpoptions; do
  command -v "$tool" >/dev/null || { echo "setup-cups.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "setup-cups.sh: the cups-pdf backend is missing (printer-driver-cups-pdf)" >&2; exit 1; }

scheduler_running() { lpstat -r 2>/dev/null | grep -q "is running"; }

if ! scheduler_running; then
  mkdir -p /run/cups
  # cupsd goes into the background by itself once it is ready.
  cupsd
  for _ in $(seq 1 100); do
    scheduler_running && break
    sleep 0.1
  done
  scheduler_running || { echo "setup-cups.sh: cupsd did not start" >&2; exit 1; }
fi

if ! lpstat -p "$queue" >/dev/null 2>&1; then
  ppd=$(find /usr/share/ppd/cups-pdf -name 'CUPS-PDF_opt.ppd' -o -name 'CUPS-PDF_noopt.ppd' 2>/dev/null | sort | head -n 1)
  [ -n "$ppd" ] || { echo "setup-cups.sh: no cups-pdf PPD found" >&2; exit 1; }
  lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" -D "Numora PDF printer"
fi
# Ghostscript's route from PDF to PostScript loses the text encoding of the
# fonts; through pdftocairo the PDFs that come out keep text pdftotext can read.
lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo
cupsenable "$queue" 2>/dev/null || true
cupsaccept "$queue" 2>/dev/null || true
# cups-pdf's output folder for this user: the Out setting with ${HOME} and ${USER}
# filled in, or the package's default.
out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' "$conf" 2>/dev/null | tail -n 1)
out=${out:-/var/spool/cups-pdf/\$\{USER\}}
user=$(id -un)
home=$(getent passwd "$user" | cut -d: -f6)
out=${out//\$\{HOME\}/$home}
out=${out//\$\{USER\}/$user}
echo "$out"
