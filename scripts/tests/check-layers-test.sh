#!/usr/bin/env bash
# The layer check on small trees: each case writes a few files and says whether the check passes.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# put FILE LINE...: writes a source file of the case's tree.
put() {
  local file=$tree/$1; shift
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$@" > "$file"
}

# check NAME EXPECTED [TEXT]...: runs the check on the case's tree; EXPECTED is pass or fail, each
# TEXT a piece of the output that must appear. A failure counts only with the check's count of
# errors, so that a check that breaks down passes no row.
check() {
  local name=$1 expected=$2 out status=pass text missing=""
  shift 2
  out=$(bash "$here/check-layers.sh" "$tree" 2>&1) || status=fail
  [ "$status" = fail ] && ! grep -qE '^check-layers: [0-9]+ error\(s\) in' <<< "$out" && status=broken
  for text; do grep -qF -- "$text" <<< "$out" || missing+=" \"$text\""; done
  if [ "$status" != "$expected" ] || [ -n "$missing" ]; then
    echo "FAILED: $name: expected $expected${missing:+ with$missing}, got $status:"
    sed 's/^/    /' <<< "$out"
    failures=$((failures + 1))
  fi
}

# A fresh tree with the project's layer table, no exceptions and a clean include of each layer.
new_tree() {
  tree=$work/$1
  mkdir -p "$tree/cmake"
  cp "$here/../cmake/layers.txt" "$tree/cmake/"
  printf '# none\n' > "$tree/cmake/layer-exceptions.txt"
  put platform/xml/Xml.h '#include "platform/automation/Variant.h"' '#include <string>' '#include "Local.h"'
  put interfaces/IKernel.h '#include "platform/xml/Xml.h"'
  put Lib/kernel/Kernel.cpp '#include "interfaces/IKernel.h"' '#include "Lib/common/Tools.h"'
  put devicemodel/framework/Model.cpp '#include "interfaces/IKernel.h"' '#include <gtest/gtest.h>'
  put frame/host/dtmframe.cpp '#include "interfaces/IKernel.h"' '#include "frame/simdevice/Sim.h"'
}

new_tree clean
check "includes within their layers" pass "5 files keep to their layers (0 listed exceptions)"

new_tree upward
put platform/xml/Bad.h '#include "platform/xml/Xml.h"' '  #  include "interfaces/IKernel.h"'
check "platform including interfaces" fail 'platform/xml/Bad.h:2: includes "interfaces/IKernel.h"'

new_tree sideways
put devicemodel/variables/Bad.cpp '#include <Lib/kernel/Kernel.h>'
check "devicemodel including Lib" fail 'devicemodel/variables/Bad.cpp:1: includes "Lib/kernel/Kernel.h": files under devicemodel/variables/ may include only platform interfaces devicemodel/framework devicemodel/variables'

new_tree integration
put devicemodel/integration/tests/KernelTest.cpp '#include "Lib/kernel/Kernel.h"' '#include "devicemodel/Model.h"'
check "the device model's kernel integration tests" pass

new_tree frame
put frame/commdtm/Bad.cpp '#include "Lib/kernel/Kernel.h"' '#include "devicemodel/Model.h"'
check "frame including Lib and devicemodel" fail 'frame/commdtm/Bad.cpp:2: includes "devicemodel/Model.h"'

new_tree subfolders
put Ctrl/common/Helper.h '#include "platform/xml/Xml.h"'
put Ctrl/observe/View.cpp '#include "Ctrl/common/Helper.h"' '#include "Ctrl/observe/View.h"' '#include "Ctrl/bar/BarGraph.h"'
check "a view including its own folder and the shared ones" pass

new_tree sibling
put Ctrl/observe/Bad.cpp '#include "Ctrl/common/Helper.h"' '#include "Ctrl/trend/RangeCalc.h"'
check "a view including a sibling view" fail 'Ctrl/observe/Bad.cpp:2: includes "Ctrl/trend/RangeCalc.h": files under Ctrl/observe/ may include only'

new_tree prefix
put Ctrl/observe/Bad.cpp '#include "Ctrl/commonplace/Helper.h"'
check "a sub-folder row grants that folder only, not one that starts alike" fail 'Ctrl/observe/Bad.cpp:1: includes "Ctrl/commonplace/Helper.h"'

new_tree shared
put Ctrl/common/Bad.h '#include "Ctrl/observe/View.h"'
check "a shared helper including a view" fail 'Ctrl/common/Bad.h:1: includes "Ctrl/observe/View.h"'

# The folders that fail closed, as the layer table's "closed:" row names them.
read -r -a closed_roots <<< "$(sed -n 's/#.*//; s/^closed:[[:space:]]*//p' "$here/../cmake/layers.txt")"
if [ "${#closed_roots[@]}" -eq 0 ]; then
  echo "FAILED: cmake/layers.txt has no \"closed:\" row"
  failures=$((failures + 1))
fi

# Each module built from all its sub-folders gives every direct sub-folder a row of its own.
for root in "${closed_roots[@]}"; do
  newdir=$root/newgroup
  new_tree "rowless-${newdir//\//-}"
  put "$newdir/New.cpp" '#include "platform/xml/Xml.h"'
  put "$newdir/deeper/More.cpp" '#include <string>'
  check "a new sub-folder $newdir without a row" fail \
    "$newdir/: no row in cmake/layers.txt for this sub-folder (each sub-folder of ${newdir%/*}/ needs one)"
done

new_tree rowless-once
put Lib/newpart/A.cpp '#include "Lib/common/Tools.h"' '#include "Lib/kernel/Kernel.h"'
put Lib/newpart/B.cpp '#include "Lib/common/Tools.h"'
check "a sub-folder without a row is one error" fail "check-layers: 1 error(s)"

new_tree module-file
put Lib/DtmCoreLibModule.cpp '#include "Lib/businessobject/Object.h"' '#include "Lib/kernel/Kernel.h"'
put devicemodel/TxDevDescModule.cpp '#include "devicemodel/framework/Model.h"' '#include "devicemodel/variables/V.h"'
put Ctrl/DtmCoreCtrlModule.cpp '#include "Ctrl/observe/BarHolder.h"'
put frame/host/LayoutEnumItemsMain.cpp '#include "frame/host/commands/LayoutEnumItems.h"'
check "a module's own file reaching its sub-folders" pass

# Any other file directly at the root of a closed module fails, whatever it includes (or nothing).
for root in "${closed_roots[@]}"; do
  new_tree "root-file-${root//\//-}"
  put "$root/NewHelper.cpp" "#include \"$root/observe/BarHolder.h\""
  put "$root/Bare.h" '// nothing included'
  check "a new file at the root of $root/" fail \
    "$root/NewHelper.cpp: a file at the root of $root/ needs a row of its own in cmake/layers.txt"
  check "a new file at the root of $root/ that includes nothing" fail "$root/Bare.h: a file at the root of $root/"
done

# Sub-folders that included each other: the lower one may not include the upper one again.
while IFS='|' read -r file include; do
  new_tree "cycle-${file//\//-}"
  put "$file" "#include \"$include\""
  check "$file including $include" fail "$file:1: includes \"$include\""
done <<'CASES'
Lib/jobs/Bad.cpp|Lib/businessobject/clsFDT12BusinessObject.h
Lib/audittrail/Bad.cpp|Lib/jobs/CAsnycDataHandler.h
Lib/audittrail/Bad.cpp|Lib/businessobject/BusinessObjectModels.h
Lib/kernel/Bad.cpp|Lib/communication/CHartDataExchange.h
devicemodel/framework/Bad.cpp|devicemodel/variables/identity/DeviceIdentity.h
devicemodel/variables/Bad.cpp|devicemodel/methods/CvdConversion.h
frame/host/session/Bad.cpp|frame/host/commands/DownloadCommand.h
frame/host/console/Bad.cpp|frame/host/commands/DownloadCommand.h
frame/host/console/Bad.cpp|frame/host/session/OnlineStateWatch.h
frame/host/dataset/Bad.cpp|frame/host/session/DtmInstance.h
frame/host/dataset/Bad.cpp|frame/host/console/ConsoleContainer.h
frame/host/common/Bad.cpp|frame/host/dataset/EnteredValue.h
frame/host/common/Bad.cpp|frame/host/commands/MethodCommand.h
CASES

new_tree frame-host-order
put frame/host/session/OnlineDtm.cpp '#include "frame/host/common/HostExitCode.h"' \
  '#include "frame/host/console/ConsoleContainer.h"' '#include "frame/host/dataset/DataSetFile.h"' \
  '#include "frame/commdtm/HartCommunicationDtm.h"'
put frame/host/commands/Command.cpp '#include "frame/host/session/DtmInstance.h"' '#include "frame/host/common/ReadFailure.h"'
put frame/host/tests/CommandTest.cpp '#include "frame/host/commands/Command.h"' '#include "frame/host/testing/FakeDtm.h"'
check "the frame host's groups including the groups below them" pass

# The frame's folders stand in one order: the simulated transmitter, the communication DTM, the host.
new_tree frame-order
put frame/simdevice/SimFault.cpp '#include "frame/simdevice/SimFault.h"' '#include "platform/xml/Xml.h"'
put frame/commdtm/HartIpTransport.cpp '#include "frame/commdtm/HartIpMessage.h"' '#include "frame/simdevice/SimFault.h"'
put frame/commdtm/tests/TransportTest.cpp '#include "frame/commdtm/testing/HartIpTestServer.h"'
put frame/tests/RunTest.cpp '#include "frame/host/testing/DtmframeRun.h"' '#include "frame/commdtm/HartIpTransport.h"'
put frame/viewtests/ViewTest.cpp '#include "frame/host/testing/DtmframeRun.h"'
check "the frame's folders including the folders below them" pass

while IFS='|' read -r file include; do
  new_tree "frame-up-${file//\//-}"
  put "$file" "#include \"$include\""
  check "$file including $include" fail "$file:1: includes \"$include\""
done <<'CASES'
frame/commdtm/HartIpTransport.cpp|frame/host/common/HostExitCode.h
frame/commdtm/tests/TransportTest.cpp|frame/host/testing/DtmframeRun.h
frame/simdevice/SimFault.cpp|frame/commdtm/HartIpMessage.h
frame/simdevice/SimFault.cpp|frame/host/common/HostExitCode.h
frame/simdevice/testing/Faults.h|frame/commdtm/testing/HartIpTestServer.h
CASES

new_tree frame-rowless
put frame/x/New.cpp '#include "frame/simdevice/SimFault.h"'
check "a new folder of frame/ without a row" fail \
  "frame/x/: no row in cmake/layers.txt for this sub-folder (each sub-folder of frame/ needs one)"

new_tree layoutmodel-logger
put controls/base/Logger.h '#include <string>'
put layoutmodel/Layout.cpp '#include "controls/base/Logger.h"' '#include "layoutmodel/Layout.h"'
check "the layout model writing its log through controls/base" pass

new_tree layoutmodel-display
put controls/base/Logger.h '#include <string>'
put layoutmodel/Bad.cpp '#include "controls/base/Logger.h"' '#include "controls/common/Display.h"'
check "the layout model including other display code" fail 'layoutmodel/Bad.cpp:2: includes "controls/common/Display.h"'

# Each spelling of an include that the compiler takes is judged by the file it reads.
new_tree spelled-plainly
check "the tree the spellings are tried on" pass
while IFS='|' read -r name text expected; do
  new_tree "spelling-${name// /-}"
  printf '#pragma once\n' > "$tree/interfaces/IKernel.h"
  printf "$text" > "$tree/platform/xml/Bad.h"
  check "an include written with $name" fail "$expected"
done <<'CASES'
a comment before the #|/* note */ #include "interfaces/IKernel.h"\n|platform/xml/Bad.h:1: includes "interfaces/IKernel.h"
a comment over lines before the #|/* a\n   b */ #include "interfaces/IKernel.h"\n|platform/xml/Bad.h:2: includes "interfaces/IKernel.h"
a comment after the #|#/* note */include "interfaces/IKernel.h"\n|platform/xml/Bad.h:1: includes "interfaces/IKernel.h"
a comment before the name|#include/**/<interfaces/IKernel.h>\n|platform/xml/Bad.h:1: includes "interfaces/IKernel.h"
the digraph %%:|%%:include "interfaces/IKernel.h"\n|platform/xml/Bad.h:1: includes "interfaces/IKernel.h"
a macro|#define KERNEL "interfaces/IKernel.h"\n#include KERNEL\n|platform/xml/Bad.h:2: includes "interfaces/IKernel.h"
a macro building the name|#define HEADER(x) <interfaces/x.h>\n#include HEADER(IKernel)\n|platform/xml/Bad.h:2: includes "interfaces/IKernel.h"
a continuation after the #|#\\\ninclude "interfaces/IKernel.h"\n|platform/xml/Bad.h:1: includes "interfaces/IKernel.h"
a continuation inside the name|#include "interfaces/IKer\\\nnel.h"\n|platform/xml/Bad.h:1: includes "interfaces/IKernel.h"
a ./ before the name|#include "./interfaces/IKernel.h"\n|platform/xml/Bad.h:1: includes "interfaces/IKernel.h" (written "./interfaces/IKernel.h")
a doubled /|#include "interfaces//IKernel.h"\n|platform/xml/Bad.h:1: includes "interfaces/IKernel.h" (written "interfaces//IKernel.h")
#include_next|#include_next "interfaces/IKernel.h"\n|platform/xml/Bad.h:1: includes "interfaces/IKernel.h"
#import|#import "interfaces/IKernel.h"\n|platform/xml/Bad.h:1: includes "interfaces/IKernel.h"
a byte order mark before it|\xef\xbb\xbf#include "interfaces/IKernel.h"\n|platform/xml/Bad.h:1: includes "interfaces/IKernel.h"
lines ended by CR alone|// note\r#include "interfaces/IKernel.h"\r|platform/xml/Bad.h:2: includes "interfaces/IKernel.h"
CASES

new_tree spelling-absolute
printf '#include "%s/interfaces/IKernel.h"\n' "$tree" > "$tree/platform/xml/Bad.h"
check "an include by its absolute path" fail 'platform/xml/Bad.h:1: includes "interfaces/IKernel.h" (written "'

new_tree repeated
put Lib/kernel/Kernel.h '#pragma once'
put frame/commdtm/Helper.h '#pragma once' '#include "Lib/kernel/Kernel.h"'
put frame/commdtm/Bad.cpp '#include "frame/commdtm/Helper.h"' '#include "Lib/kernel/Kernel.h"'
printf 'frame/commdtm/Helper.h -> Lib/kernel/Kernel.h\n' > "$tree/cmake/layer-exceptions.txt"
check "a header included again after a header that includes it" fail 'frame/commdtm/Bad.cpp:2: includes "Lib/kernel/Kernel.h"'

new_tree not-directives
put platform/xml/Old.h '// #include "interfaces/IKernel.h"' '/*' '#include "interfaces/IKernel.h"' '*/' \
  'const char* text = R"x(' '#include "interfaces/IKernel.h"' ')x";' 'int n = 1'"'"'000; /*' '#include "interfaces/IKernel.h"' '*/' \
  'const char* quoted = "/*";' '#include "platform/xml/Xml.h"' '// a comment \' '#include "interfaces/IKernel.h"'
check "an include in a comment or a string is none" pass

# Every branch counts, whatever the build defines; a line marker hides no include, and a refusal
# names the line the directive stands on.
while IFS='|' read -r name text expected; do
  new_tree "branch-${name// /-}"
  printf "$text" > "$tree/platform/xml/Bad.h"
  check "an include $name" fail "$expected"
done <<'CASES'
under #if 0|#if 0\n#include "interfaces/IKernel.h"\n#endif\n|platform/xml/Bad.h:2: includes "interfaces/IKernel.h"
under #ifdef NDEBUG|#ifdef NDEBUG\n#include "interfaces/IKernel.h"\n#endif\n|platform/xml/Bad.h:2: includes "interfaces/IKernel.h"
under #if defined(__OPTIMIZE__)|#if defined(__OPTIMIZE__)\n#include "interfaces/IKernel.h"\n#endif\n|platform/xml/Bad.h:2: includes "interfaces/IKernel.h"
under a Qt version after a Qt header|#include <QtCore/QtGlobal>\n#if QT_VERSION >= 0x060000\n#  include "interfaces/IKernel.h"\n#endif\n|platform/xml/Bad.h:3: includes "interfaces/IKernel.h"
in the #else of a taken branch|#ifndef NDEBUG\n#include <cassert>\n#else\n#include "interfaces/IKernel.h"\n#endif\n|platform/xml/Bad.h:4: includes "interfaces/IKernel.h"
after #line naming another file|#line 5 "x.cpp"\n#include "interfaces/IKernel.h"\n|platform/xml/Bad.h:2: includes "interfaces/IKernel.h"
after the marker # N naming another file|# 5 "x.cpp"\n#include "interfaces/IKernel.h"\n|platform/xml/Bad.h:2: includes "interfaces/IKernel.h"
after #line without a file|#line 40\n#include "interfaces/IKernel.h"\n|platform/xml/Bad.h:2: includes "interfaces/IKernel.h"
named by a macro after #line without a file|#define K "interfaces/IKernel.h"\n#line 40\n#include K\n|platform/xml/Bad.h:3: includes "interfaces/IKernel.h"
CASES

while IFS='|' read -r name text expected; do
  new_tree "marker-${name// /-}"
  printf "$text" > "$tree/platform/xml/Bad.h"
  check "$name" fail "$expected" "check-layers: 1 error(s)"
done <<'CASES'
#line naming another file|#include "platform/xml/Xml.h"\n#line 5 "x.cpp"\n|platform/xml/Bad.h:2: a line marker naming another file ("x.cpp")
the marker # N naming another file|// note\n  # 5 "frame/host/Host.cpp" 2\n|platform/xml/Bad.h:2: a line marker naming another file ("frame/host/Host.cpp")
CASES

new_tree marker-own
printf '#line 10 "platform/xml/Fine.h"\n# 20 "Fine.h"\n#line 30\n' > "$tree/platform/xml/Fine.h"
check "line markers naming the file itself or no file" pass

# A header read before (its guard) and blank and comment lines after it: the line of the directive.
new_tree guarded-then-blank
put Lib/kernel/Kernel.h '#pragma once'
put frame/commdtm/Helper.h '#pragma once' '#include "Lib/kernel/Kernel.h"'
put frame/commdtm/Bad.cpp '#include "frame/commdtm/Helper.h"' '#include "Lib/kernel/Kernel.h"' '' '' '// a' '' '/* b */' \
  '' '' '' '' '' 'int x;'
printf 'frame/commdtm/Helper.h -> Lib/kernel/Kernel.h\n' > "$tree/cmake/layer-exceptions.txt"
check "a header included again, then blank and comment lines" fail 'frame/commdtm/Bad.cpp:2: includes "Lib/kernel/Kernel.h"' \
  "check-layers: 1 error(s)"

# A header is judged by the file it is: a link into a refused folder is refused.
new_tree link-file
ln -s ../../interfaces/IKernel.h "$tree/platform/xml/Kernel.h"
put platform/xml/Bad.h '#include "platform/xml/Kernel.h"'
check "an include of a link to a refused header" fail \
  'platform/xml/Bad.h:1: includes "interfaces/IKernel.h" (written "platform/xml/Kernel.h")'
new_tree link-folder
ln -s ../interfaces "$tree/platform/ifaces"
put platform/xml/Bad.h '#include "platform/ifaces/IKernel.h"' '#include "Xml.h"'
check "an include through a link to a refused folder" fail \
  'platform/xml/Bad.h:1: includes "interfaces/IKernel.h" (written "platform/ifaces/IKernel.h")' "check-layers: 1 error(s)"
new_tree link-allowed
ln -s ../platform/xml/Xml.h "$tree/interfaces/Xml.h"
put interfaces/Uses.h '#include "interfaces/Xml.h"'
check "a link in a higher layer to a lower one" pass

# Only tests, test helpers and benches include the test helpers.
new_tree helpers
put frame/commdtm/testing/HartIpTestServer.h '#pragma once'
put frame/simdevice/tests/SimFaultTest.h '#pragma once'
put frame/commdtm/tests/TransportTest.cpp '#include "frame/commdtm/testing/HartIpTestServer.h"'
put frame/simdevice/tests/SimFaultTest.cpp '#include "frame/simdevice/tests/SimFaultTest.h"'
put frame/host/bench/UploadBench.cpp '#include "frame/host/bench/BenchSetup.h"'
put frame/tests/RunTest.cpp '#include "frame/tests/Rows.h"'
check "tests, test helpers and benches including test helpers" pass
while IFS='|' read -r file include expected; do
  new_tree "helper-${file//\//-}"
  put frame/commdtm/testing/HartIpTestServer.h '#pragma once'
  put frame/simdevice/tests/Faults.h '#pragma once'
  put "$file" "#include \"$include\""
  check "$file including $include" fail "$file:1: includes $expected, a test helper"
done <<'CASES'
frame/commdtm/HartCommDocuments.cpp|frame/commdtm/testing/HartIpTestServer.h|"frame/commdtm/testing/HartIpTestServer.h"
frame/commdtm/HartCommDocuments.cpp|testing/HartIpTestServer.h|"frame/commdtm/testing/HartIpTestServer.h" (written "testing/HartIpTestServer.h")
frame/simdevice/CommonPracticeCommands.cpp|frame/simdevice/tests/Faults.h|"frame/simdevice/tests/Faults.h"
frame/simdevice/CommonPracticeCommands.cpp|tests/Faults.h|"frame/simdevice/tests/Faults.h" (written "tests/Faults.h")
frame/host/dtmframe.cpp|frame/tests/UndoRows.h|"frame/tests/UndoRows.h"
frame/host/LayoutEnumItemsMain.cpp|frame/host/testing/DtmframeRun.h|"frame/host/testing/DtmframeRun.h"
platform/files/KeptFile.cpp|platform/files/testing/TempFolder.h|"platform/files/testing/TempFolder.h"
CASES

new_tree listed
put frame/commdtm/Bad.cpp '#include "Lib/kernel/Kernel.h"'
printf '# listed\nframe/commdtm/Bad.cpp  ->  Lib/kernel/Kernel.h\n' > "$tree/cmake/layer-exceptions.txt"
check "a listed exception" pass "(1 listed exceptions)"

new_tree stale
printf 'frame/commdtm/Gone.cpp -> Lib/kernel/Kernel.h\n' > "$tree/cmake/layer-exceptions.txt"
check "an exception that matches nothing" fail '"frame/commdtm/Gone.cpp -> Lib/kernel/Kernel.h" matches no include any more'

new_tree partly
put frame/commdtm/Bad.cpp '#include "Lib/kernel/Kernel.h"' '#include "Lib/common/Tools.h"'
printf 'frame/commdtm/Bad.cpp -> Lib/kernel/Kernel.h\n' > "$tree/cmake/layer-exceptions.txt"
check "an exception covers its own include only" fail 'frame/commdtm/Bad.cpp:2: includes "Lib/common/Tools.h"'

new_tree climbing
put Lib/kernel/Bad.cpp '#include "../../frame/host/Host.h"'
check "a relative include climbing out" fail "write includes from the project root"

# A file of any name that a C++ file includes is checked as a source, and so is what it includes.
new_tree included-table
put devicemodel/variables/Bad.inc '#include "Lib/kernel/Kernel.h"'
check "an .inc file including another layer" fail 'devicemodel/variables/Bad.inc:1: includes "Lib/kernel/Kernel.h"'

new_tree included-any-name
put devicemodel/variables/Values.cpp '#include "devicemodel/variables/Values.def"'
put devicemodel/variables/Values.def '#include "devicemodel/variables/More.def"'
put devicemodel/variables/More.def '#include "Lib/kernel/Kernel.h"'
check "a file of another name, included in turn" fail 'devicemodel/variables/More.def:1: includes "Lib/kernel/Kernel.h"'

new_tree unplaced
put tools/gen/Tool.cpp '#include "platform/xml/Xml.h"'
check "a C++ file in a folder of no layer" fail "tools/gen/Tool.cpp: no layer in cmake/layers.txt holds this file"

new_tree buildtree
mkdir -p "$tree/out" && touch "$tree/out/CMakeCache.txt"
put out/platform/Generated.cpp '#include "frame/host/Host.h"'
check "a build tree inside the sources is left out" pass

if [ "$failures" -ne 0 ]; then
  echo "check-layers tests: $failures case(s) failed"
  exit 1
fi
echo "check-layers tests: all cases passed"
