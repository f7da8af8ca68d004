#!/usr/bin/env bash
# Installs the package that `make deb` built into this machine with apt (as root), checks the
# installed program (check-install.sh), and removes the package again.
# Usage: packaging/test-deb.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
[ "$(id -u)" -eq 0 ] || { echo "test-deb.sh installs a package: run it as root (CI does)" >&2; exit 1; }
if dpkg-query -W -f='${Status}' veltrano 2>/dev/null | grep -q 'install ok installed'; then
  echo "veltrano is installed already; test-deb.sh would remove it" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# apt installs what the package depends on, as on a fresh machine.
apt-get install -y -qq --no-install-recommends "$deb"
trap 'apt-get purge -y -qq veltrano >/dev/null' EXIT
bash "$(dirname "$0")/check-install.sh" /usr
apt-get purge -y -qq veltrano
trap - EXIT
! dpkg-query -W -f='${Status}' veltrano 2>/dev/null | grep -q 'install ok installed' \
  || { echo "FAIL: the package could not be removed" >&2; exit 1; }
for f in /usr/bin/veltrano /usr/bin/veltrano-outline; do
  [ ! -e "$f" ] || { echo "FAIL: $f is left after removing the package" >&2; exit 1; }
done
echo "The package installs, runs and goes again."
