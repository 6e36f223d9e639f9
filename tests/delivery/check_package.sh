#!/usr/bin/env bash
# Builds the Debian package from a finished build (cpack) and checks it as a user's machine
# would receive it: its file list, its control fields and dependencies, the installed
# programs' form, and the packaged interpreter running a program from the unpacked tree.
# check_package.sh BUILD_DIR
set -u
BUILD="$1"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$OUT" >"$OUT/cpack.log" 2>&1; then
  cat "$OUT/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
DEB=$(ls "$OUT"/*.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || { cat "$OUT/cpack.log"; echo "FAIL: cpack made no .deb"; exit 1; }
echo "package: $(basename "$DEB")"

# The file list: what must be there, and what must not.
dpkg-deb -c "$DEB" | awk '{print $NF}' | sed 's|^\./|/|' >"$OUT/files"
for path in \
  /usr/bin/veltriane /usr/bin/veltriane-pack /usr/bin/veltriane-link /usr/bin/tolvik \
  /usr/lib/libnavlet.so /usr/lib/libinpout32.so /usr/share/veltriane/calc_bridge.py \
  /usr/share/man/man1/veltriane.1.gz /usr/share/man/man1/veltriane-pack.1.gz \
  /usr/share/man/man1/veltriane-link.1.gz /usr/share/man/man1/tolvik.1.gz \
  /usr/share/applications/veltriane.desktop /usr/share/mime/packages/veltriane.xml \
  /usr/share/icons/hicolor/scalable/apps/veltriane.svg \
  /usr/share/doc/veltriane/README.md /usr/share/doc/veltriane/reference/README.md \
  /usr/share/doc/veltriane/reference/control-flow.md /usr/share/doc/veltriane/getting-started.md \
  /usr/share/veltriane/examples/README.md /usr/share/veltriane/examples/form.bas; do
  grep -qxF "$path" "$OUT/files" || fail "the package lacks $path"
done
grep -E '^/usr/(include|lib/cmake)|/test_|veltriane-reference|\.a$|/reference/entries/' "$OUT/files" |
  while read -r extra; do echo "FAIL: the package holds a build-only file: $extra"; done | tee "$OUT/extra"
[ -s "$OUT/extra" ] && failures=$((failures + 1))
[ "$(grep -c '^/usr/share/veltriane/examples/.*\.bas$' "$OUT/files")" -ge 10 ] || fail "fewer than ten example programs"

# The control fields.
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = veltriane ] || fail "Package is '$(field Package)'"
[ -n "$(field Version)" ] || fail "no Version"
field Description | grep -q ';' && fail "the Description has list separators: $(field Description)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
DEPENDS=$(field Depends)
echo "Depends: $DEPENDS"
for needed in libc6 libstdc++6 libqt6widgets6 libqt6webenginewidgets6 libjpeg62-turbo libassimp5 \
  libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfluidsynth3 libavformat59 libavcodec59 libswscale6 libavutil57 \
  qt6-qpa-plugins libqt6webenginecore6-bin fonts-liberation; do
  echo "$DEPENDS" | tr ',|' '\n\n' | sed 's/ *(.*//; s/^ *//' | grep -qxF "$needed" || fail "Depends lacks $needed"
done
# Every package named, in Depends and in Recommends, is a real Debian package: each group of
# alternatives has one that this machine knows.
for group_field in Depends Recommends; do
  field "$group_field" | tr ',' '\n' | while read -r group; do
    [ -z "$group" ] && continue
    known=0
    for alt in $(echo "$group" | tr '|' '\n' | sed 's/ *(.*//; s/^ *//; s/:.*//'); do
      if dpkg-query -W "$alt" >/dev/null 2>&1 || apt-cache show "$alt" >/dev/null 2>&1; then known=1; fi
    done
    [ $known = 1 ] || echo "FAIL: $group_field names an unknown package: $group"
  done
done | tee "$OUT/unknown"
[ -s "$OUT/unknown" ] && failures=$((failures + 1))

# The unpacked tree: stripped programs with no path into the build tree.
dpkg-deb -x "$DEB" "$OUT/root"
for f in usr/bin/veltriane usr/bin/veltriane-pack usr/bin/veltriane-link usr/bin/tolvik usr/lib/libnavlet.so; do
  if readelf -d "$OUT/root/$f" | grep -qE 'R(UN)?PATH'; then fail "$f keeps a run path: $(readelf -d "$OUT/root/$f" | grep -E 'R(UN)?PATH')"; fi
  if readelf -S "$OUT/root/$f" | grep -q '\.debug_info'; then fail "$f is not stripped"; fi
done
# Every picture that the installed gallery shows is in the package where its relative link leads.
gallery="$OUT/root/usr/share/veltriane/examples"
shown=0
for link in $(grep -oE '<img src="[^"]+"|!\[[^]]*\]\([^)]+\)' "$gallery/README.md" | sed -E 's/^<img src="//; s/"$//; s/^.*\(//; s/\)$//'); do
  shown=$((shown + 1))
  [ -f "$gallery/$link" ] || fail "examples/README.md shows $link, which is not in the package there"
done
[ $shown -gt 0 ] || fail "the installed examples/README.md shows no picture"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$OUT/root/usr/share/applications/veltriane.desktop" || fail "the desktop entry does not validate"
fi
grep -q '^MimeType=text/x-veltriane;' "$OUT/root/usr/share/applications/veltriane.desktop" || fail "the desktop entry opens no text/x-veltriane"
grep -q 'pattern="\*.bas"' "$OUT/root/usr/share/mime/packages/veltriane.xml" || fail "the MIME type has no *.bas glob"
# The MIME type as the desktop's database reads it: *.bas files are text/x-veltriane.
if command -v update-mime-database >/dev/null 2>&1; then
  cp -r "$OUT/root/usr/share/mime" "$OUT/mime"
  update-mime-database "$OUT/mime" >/dev/null 2>&1 || fail "update-mime-database refuses the MIME type"
  grep -q ':text/x-veltriane:\*\.bas$' "$OUT/mime/globs2" || fail "the MIME database does not map *.bas to text/x-veltriane"
fi
if command -v groff >/dev/null 2>&1; then
  for page in "$OUT"/root/usr/share/man/man1/*.1.gz; do
    warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  done
fi

# The packaged interpreter runs a program, and finds the packaged plug-in by its Windows name
# in its own ../lib.
cat >"$OUT/hello.bas" <<'BAS'
DIM N%
N%=6*7
DLL_ON "navlet.dll"
DLL_OFF
PRINT "packaged ";N%
END
BAS
got=$(cd "$OUT" && QT_QPA_PLATFORM=offscreen VELTRIANE_UNATTENDED=1 XDG_RUNTIME_DIR="$OUT" \
      timeout 60 "$OUT/root/usr/bin/veltriane" hello.bas 2>"$OUT/hello.err")
[ "$got" = "packaged 42" ] || fail "the packaged interpreter printed '$got': $(cat "$OUT/hello.err")"
version=$("$OUT/root/usr/bin/veltriane" --version 2>&1)
echo "$version" | grep -qF "$(field Version)" || fail "veltriane --version says '$version', the package $(field Version)"

if [ $failures -gt 0 ]; then
  echo "package check: $failures failure(s)"
  exit 1
fi
echo "package check: file list, control fields, dependencies and the packaged interpreter are right"
