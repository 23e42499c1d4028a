#!/usr/bin/env bash
# install_test.sh CMAKE BUILD_DIR VERSION: runs `cmake --install BUILD_DIR` into a temporary
# prefix and checks the installed tree. Prints each fault; exits non-zero on any.
set -uo pipefail
cmake="$1" build="$2" version="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
faults=0
fault() {
  echo "FAULT: $*" >&2
  faults=$((faults + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed" >&2; exit 1; }

icons=""
for side in 16 24 32 48 64 128 256; do
  icons+="share/icons/hicolor/${side}x${side}/apps/quillmoor.png"$'\n'
done
expected="$(sort <<LIST
bin/quillmoor
bin/quillmoor-cli
share/applications/org.example.quillmoor.desktop
share/doc/quillmoor/README.md
share/doc/quillmoor/changelog.gz
share/doc/quillmoor/copyright
${icons}share/man/man1/quillmoor-cli.1.gz
share/man/man1/quillmoor.1.gz
share/metainfo/org.example.quillmoor.metainfo.xml
LIST
)"
actual="$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)"
[ "$expected" = "$actual" ] || fault "installed files differ from the expected:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"

for program in quillmoor quillmoor-cli; do
  [ -x "$prefix/bin/$program" ] || fault "bin/$program is not executable"
  answer="$(cd "$prefix" && "$prefix/bin/$program" --version)"
  [ "$answer" = "$program $version" ] || fault "$program --version says '$answer', not '$program $version'"
done

# Each icon is a PNG of its size: width and height are the big-endian words at bytes 16 and 20.
for side in 16 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${side}x${side}/apps/quillmoor.png"
  [ -f "$png" ] || continue
  size="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
  [ "$size" = "${side}x${side}" ] || fault "the ${side}x${side} icon is $size"
done

desktop="$prefix/share/applications/org.example.quillmoor.desktop"
desktop-file-validate "$desktop" || fault "the desktop entry does not validate"
metainfo="$prefix/share/metainfo/org.example.quillmoor.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >/dev/null || fault "the metainfo does not validate: $(appstreamcli validate --no-net "$metainfo")"
release="$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)"
[ "$release" = "$version" ] || fault "the metainfo's newest release is '$release', not $version"
changelog="$(zcat "$prefix/share/doc/quillmoor/changelog.gz" | head -1)"
[[ "$changelog" == "quillmoor ($version) "* ]] || fault "the changelog's newest entry is '$changelog', not $version"

# The CLI's page shows every command --help lists, the exit statuses and the files.
page="$(man -l "$prefix/share/man/man1/quillmoor-cli.1.gz" 2>/dev/null | col -b)"
commands="$("$prefix/bin/quillmoor-cli" --help | sed -n '/^Subcommands:/,/^$/s/^  \([^ ]*\).*/\1/p')"
[ -n "$commands" ] || fault "quillmoor-cli --help lists no commands"
for command in $commands; do
  grep -q "^   $command " <<<"$page" || fault "the man page of quillmoor-cli has no section for $command"
done
for heading in "EXIT STATUS" FILES ENVIRONMENT; do
  grep -q "^$heading" <<<"$page" || fault "the man page of quillmoor-cli has no $heading"
done
for status in 0 1 2 3; do
  sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$page" | grep -q "^       $status " || fault "the man page of quillmoor-cli does not explain exit status $status"
done
for file in quilmo_set.cfg Temp_Path; do
  sed -n '/^FILES/,/^[A-Z]/p' <<<"$page" | grep -q "$file" || fault "the man page of quillmoor-cli does not name $file"
done
man -l "$prefix/share/man/man1/quillmoor.1.gz" 2>/dev/null | grep -q "quilmo_set.cfg" || fault "the man page of quillmoor does not name quilmo_set.cfg"

exit $((faults > 0))
