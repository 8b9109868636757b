#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The version and the identity are set once, in CMakeLists.txt. debian/ cannot be
# generated from them (dpkg-buildpackage reads it before CMake runs), so it must
# say the same: the newest changelog entry's version, the package's home page and
# maintainer, the copyright's source and contact. And no other file writes the
# application id or the home page's address out again.
#
#   identity.sh SOURCE VERSION APPLICATION_ID HOME_PAGE MAKER CONTACT
set -euo pipefail
[ $# -eq 6 ] || { echo "usage: identity.sh SOURCE VERSION APPLICATION_ID HOME_PAGE MAKER CONTACT" >&2; exit 2; }
source_dir=$1 version=$2 id=$3 home=$4 maker=$5 contact=$6
cd "$source_dir"
failed=0
differs() { echo "FAIL: $1"; failed=1; }

# "numora (1.2-1) unstable; urgency=medium": the upstream version before the
# Debian revision.
entry=$(head -n 1 debian/changelog)
changelog_version=$(sed -n '1s/^numora (\([^)]*\)).*/\1/p' debian/changelog)
[ -n "$changelog_version" ] || differs "debian/changelog does not begin with a numora entry: $entry"
[ "${changelog_version%-*}" = "$version" ] \
  || differs "debian/changelog's newest entry is version ${changelog_version%-*}, the project (CMakeLists.txt) is $version: add an entry"

field() { sed -n "s/^$2: *//p" "$1" | head -n 1; }
[ "$(field debian/control Homepage)" = "$home" ] \
  || differs "debian/control's Homepage is '$(field debian/control Homepage)', HomePageAddress is '$home'"
[ "$(field debian/control Maintainer)" = "$maker <$contact>" ] \
  || differs "debian/control's Maintainer is '$(field debian/control Maintainer)', the build's maker and contact '$maker <$contact>'"
[ "$(field debian/copyright Source)" = "$home" ] \
  || differs "debian/copyright's Source is '$(field debian/copyright Source)', HomePageAddress is '$home'"
[ "$(field debian/copyright Upstream-Contact)" = "$maker <$contact>" ] \
  || differs "debian/copyright's Upstream-Contact is '$(field debian/copyright Upstream-Contact)', not '$maker <$contact>'"

# Other copies: a file that names the application id, or a source file or script
# that names the home page, would not follow the setting. CMakeLists.txt sets
# them, debian/ is checked above, and the README and docs speak of them.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  copies=$( (git grep -l -F -e "$id" -- . ':!CMakeLists.txt' ':!debian/' ':!README.md' ':!docs/'
             git grep -l -F -e "$home" -- src data scripts tests/e2e) | sort -u || true)
  [ -z "$copies" ] || differs "these files write the application id or the home page out instead of taking the build's setting: $(echo $copies)"
else
  echo "-- not a git checkout: the other files are not searched for copies"
fi

[ $failed = 0 ] || exit 1
echo "ok: version $version, id $id, home page $home, $maker <$contact>"
