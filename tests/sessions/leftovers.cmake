# The README's TA04 day's battle from "Main" (keep the two alike), with the event running: the platform's
# battle confirmed with the drawn line-up, fought on the battle stage to a win with the ten received
# supports growing the team, paid by the backend for the recorded level, and the platform then showing
# the day's level cleared (the collect button in place of the battle button).
set(LEFTOVERS_STAGE "UIRoot/PanelRoot/Normal/TA04BattleStage/BattleExecuter-异元入侵")
set(LEFTOVERS_PLATFORM "UIRoot/PanelRoot/Normal/TA04TravelPlatformPanel/Window")
set(CLIENT_LEFTOVERS "wait 12\\nlogin pathfinder\\nwait 1\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\ntap StartGameButton\\nwait 1\\ntap CertificationButton\\nwait 1\\ntype NameInput 张三\\ntype IdCardInput 11010519491231002X\\ntap 提交\\nwait 1\\ntap StartGameButton\\nwait 8\\ntap TA04Entry\\nwait 2\\ntap UIRoot/PanelRoot/Normal/TA04Panel/Window/TravelButton\\nwait 2\\nscreen\\ntap ${LEFTOVERS_PLATFORM}/MapRect/BattleButton\\nwait 2\\ntap UIRoot/PanelRoot/Normal/BattleTeamPanel/Window/ConfirmButton\\nwait 5\\nscreen\\nwait 400\\nscreen\\ntap ${LEFTOVERS_STAGE}/BattleUI/WinPanel/BackButton\\nwait 3\\nscreen\\nquit\\n")
add_test(NAME client_leftovers
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
cp -r "$1/assets" "$d/" && mkdir "$d/data" && sed -i 's/"\(ta03\|ta04\)": {[^}]*}/"\1": {"startDay": -3000, "days": 3650}/' "$d/assets/Backend/activity/durations.json" || exit 1
out=$(printf "$2" | (cd "$d" && GAME_DATA_DIR="$d/data" timeout 120 "$0" --manual-clock) 2>&1); rm -rf "$d"
printf '%s\n' "$out" | grep -q 'TA04TravelPlatformPanel/Window/MapRect/BattleButton "挑战"' && printf '%s\n' "$out" | grep -q 'TA04BattleStage/BattleExecuter-异元入侵/BlueTeamRoot/Slot0/BattleUnit/HpLabel "[1-9][0-9]*K"' && printf '%s\n' "$out" | grep -q 'BattleExecuter-异元入侵/BattleUI/WinPanel/Title "胜利"' && printf '%s\n' "$out" | grep -q 'BattleExecuter-异元入侵/BattleUI/WinPanel/RewardObject/NormalRewards/RewardItem "400"' && printf '%s\n' "$out" | grep -q 'TA04TravelPlatformPanel/Window/MapRect/CollectButton "收集"' && ! printf '%s\n' "$out" | grep -q '^\[Exception\]\|^the tap on .* on top of it' || { printf '%s\n' "$out"; exit 1; }]=] $<TARGET_FILE:client> ${PROJECT_SOURCE_DIR} "${CLIENT_LEFTOVERS}")
set_tests_properties(client_leftovers PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_leftovers")
