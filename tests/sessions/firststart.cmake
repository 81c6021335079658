# The README's first start (keep the two alike): a name without a fixture signs in as a new account,
# the manual opens, and the forced guide's masks lead from the cover through the signature into
# "Main" and through the first battle; each tap is the one the mask points at (every other control is
# covered). Two runs in fresh data folders print the same, and a second start of the account, after
# a new entry from "Home", goes straight to "Main" with no guide.
set(FIRST_SIGN_IN "tap StartGameButton\\nwait 1\\ntap CertificationButton\\nwait 1\\ntype NameInput 张三\\ntype IdCardInput 11010519491231002X\\ntap 提交\\nwait 1\\ntap StartGameButton\\nwait 8\\n")
set(FIRST_LOGIN "wait 12\\nlogin newbie\\nwait 1\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\n${FIRST_SIGN_IN}")
set(FIRST_MANUAL "screen\\ntap Cover\\nwait 12\\ntap RightArrow\\nwait 12\\ntype SignatureInput 阿明\\nwait 1\\nscreen\\ntap ReturnBtn\\nwait 2\\nscreen\\ntap Cover\\nwait 10\\nscreen\\n")
set(FIRST_BATTLE "tap BattleItem\\nwait 2\\nscreen\\ntap StartBattleButton\\nwait 2\\nscreen\\ntap ConfirmButton\\nwait 3\\nwait 330\\nscreen\\ntap BackButton\\nwait 2\\nscreen\\n")
# A new entry from "Home" (the device remembers the certification).
set(FIRST_RESTART "back\\nwait 1\\ntap 确认\\nwait 5\\ntap StartGameButton\\nwait 8\\nscreen\\n")
add_test(NAME client_first_start
         COMMAND sh -c [=[run() { d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") && printf "$1" | GAME_DATA_DIR="$d" timeout 120 "$0" --manual-clock 2>&1 | grep -v 'Local backend listening on'; rm -rf "$d"; }
mkdir -p "$(dirname "$GAME_DATA_DIR")" && a=$(run "$1") && b=$(run "$1") || exit 1
[ "$a" = "$b" ] || { printf '%s\n' "$a" > "$GAME_DATA_DIR.first"; printf '%s\n' "$b" > "$GAME_DATA_DIR.second"; echo "the two runs differ: $GAME_DATA_DIR.first and .second"; exit 1; }
last=$(printf '%s\n' "$a" | sed -n '/^back$/,$p')
printf '%s\n' "$a" | grep -q 'GuideMask "点击封面，翻开你的指挥官手册"' && printf '%s\n' "$a" | grep -q 'GuideMask "签好名了，合上手册"' && printf '%s\n' "$a" | grep -q '^the tap on .*/CommanderManualPanel/Cover reached UIRoot/GuideMask on top of it' && printf '%s\n' "$a" | grep -q '^canvas Main ' && printf '%s\n' "$a" | grep -q 'GuideMask "点击这里进入战斗"' && printf '%s\n' "$a" | grep -q '^  button UIRoot/PanelRoot/Normal/BattleEntrancePanel/Window/StartBattleButton "开始战斗"$' && printf '%s\n' "$a" | grep -q 'GuideMask "点击开始战斗"' && printf '%s\n' "$a" | grep -q 'WinPanel/Title "胜利"' && printf '%s\n' "$a" | grep -q 'GuideMask "首战告捷！点击返回"' && ! printf '%s\n' "$a" | grep -q '^no element' && ! printf '%s\n' "$a" | grep -q '^\[Exception\]' || { printf '%s\n' "$a"; exit 1; }
printf '%s\n' "$last" | grep -q '^canvas Main ' && ! printf '%s\n' "$last" | grep -q 'GuideMask' && ! printf '%s\n' "$last" | grep -q 'CommanderManualPanel' || { printf '%s\n' "$a"; exit 1; }]=] $<TARGET_FILE:client> "${FIRST_LOGIN}${FIRST_MANUAL}${FIRST_BATTLE}${FIRST_RESTART}quit\\n")
set_tests_properties(client_first_start PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_first_start")

# A client that leaves in the middle of the chain (the manual's guide done, the first battle running,
# where no mask holds the back key) comes back to "Main" at the guide it left: the backend kept the
# guide's progress, so neither the manual nor its guide plays again.
add_test(NAME client_first_start_resumes
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
out=$(printf "$1" | GAME_DATA_DIR="$d" timeout 60 "$0" --manual-clock 2>&1); rm -rf "$d"
last=$(printf '%s\n' "$out" | sed -n '/^back$/,$p')
printf '%s\n' "$last" | grep -q '^canvas Main ' && printf '%s\n' "$last" | grep -q 'GuideMask "点击这里进入战斗"' && ! printf '%s\n' "$last" | grep -q 'CommanderManualPanel' && ! printf '%s\n' "$out" | grep -q '^\[Exception\]' || { printf '%s\n' "$out"; exit 1; }]=] $<TARGET_FILE:client> "${FIRST_LOGIN}${FIRST_MANUAL}tap BattleItem\\nwait 2\\ntap StartBattleButton\\nwait 2\\ntap ConfirmButton\\nwait 10\\n${FIRST_RESTART}quit\\n")
set_tests_properties(client_first_start_resumes PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_first_start_resumes")

# A damaged guide file, run from a copy of the assets: the client names the file and the node it
# refuses, and the first start still reaches "Main" without that guide.
add_test(NAME client_guide_damaged_file
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
cp -r "$1/assets" "$d/" && mkdir "$d/data" && sed -i 's/"task": "ShowGuideMask"/"task": "ShowGuideMaks"/' "$d/assets/Guides/01-first-battle.json" || exit 1
out=$(printf "$2" | (cd "$d" && GAME_DATA_DIR="$d/data" timeout 60 "$0" --manual-clock) 2>&1); rm -rf "$d"
main=$(printf '%s\n' "$out" | sed -n '/^waited 10 s/,$p')
printf '%s\n' "$out" | grep -q '^\[Error\] 引导文件\[Guides/01-first-battle.json\]无效，已跳过：node 0/1 "battle tab":ShowGuideMaks: unknown task "ShowGuideMaks"' && printf '%s\n' "$main" | grep -q '^canvas Main ' && ! printf '%s\n' "$main" | grep -q 'GuideMask' && ! printf '%s\n' "$out" | grep -q '^\[Exception\]' || { printf '%s\n' "$out"; exit 1; }]=] $<TARGET_FILE:client> "${CMAKE_SOURCE_DIR}" "${FIRST_LOGIN}${FIRST_MANUAL}quit\\n")
set_tests_properties(client_guide_damaged_file PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_guide_damaged_file")

# The README's combat lab careers line, with the account it names.
set(CLIENT_LAB_CAREERS "wait 12\\nlogin voyager\\nwait 1\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\n${FIRST_SIGN_IN}tap 作战实验室\\nwait 1\\nscreen\\ntap StarLevelButton\\nwait 1\\nscreen\\ntap CloseButton\\nwait 1\\ntap CloseButton\\nquit\\n")
add_test(NAME client_combat_lab_careers
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
out=$(printf "$1" | GAME_DATA_DIR="$d" timeout 60 "$0" --manual-clock 2>&1); rm -rf "$d"
printf '%s\n' "$out" | grep -q 'CareerAdditionPage/LevelLabel "突击兵增幅等级：0"' && printf '%s\n' "$out" | grep -q 'CareerAdditionPage/ManualCostLabel "2/0"' && printf '%s\n' "$out" | grep -q 'CareerRarityPanel/Window/LevelText "Lv.0"' && printf '%s\n' "$out" | grep -q 'CareerRarityPanel/Window/HPAdditionNext "2.5 %"' && printf '%s\n' "$out" | grep -q 'PromotePanel/ManualCost "5/0"' && ! printf '%s\n' "$out" | grep -q '^no element' && ! printf '%s\n' "$out" | grep -q '^\[Exception\]' || { printf '%s\n' "$out"; exit 1; }]=] $<TARGET_FILE:client> "${CLIENT_LAB_CAREERS}")
set_tests_properties(client_combat_lab_careers PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_combat_lab_careers")
