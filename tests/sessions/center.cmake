# The README's activity centre from "Main" (keep the two alike): the centre opened from its building,
# three collect games played to their time-up and paid, then a fourth refused by the page with the
# day's count at 0/3 and the tickets of the three rewards counted, and a drive of the centre's mode
# started from the console whose finish the backend refuses as the fourth of the day; run from a copy
# of the assets whose centre period covers the manual clock's days.
set(CENTER_GAME "tap ChallengeButton\\nwait 4\\nscreen\\nwait 48\\nscreen\\ntap UIRoot/PanelRoot/Popup/RewardPanel/Window/CloseButton\\nwait 1\\n")
set(CLIENT_CENTER "wait 12\\nlogin centre\\nwait 1\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\ntap StartGameButton\\nwait 1\\ntap CertificationButton\\nwait 1\\ntype NameInput 张三\\ntype IdCardInput 11010519491231002X\\ntap 提交\\nwait 1\\ntap StartGameButton\\nwait 8\\ntap 活动中心\\nwait 1\\nscreen\\n${CENTER_GAME}${CENTER_GAME}${CENTER_GAME}screen\\ntap ChallengeButton\\nscreen\\ndrive ActivityCenter\\nwait 53\\nscreen\\nquit\\n")
add_test(NAME client_center
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
cp -r "$1/assets" "$d/" && mkdir "$d/data" && sed -i 's/"startDay": -3, "days": 10/"startDay": -1800, "days": 3650/' "$d/assets/Backend/activity/center.json" || exit 1
out=$(printf "$2" | (cd "$d" && GAME_DATA_DIR="$d/data" timeout 120 "$0" --manual-clock) 2>&1); rm -rf "$d"
printf '%s\n' "$out" | grep -q 'ActivityCenterGamePage/ChallengeCountLabel "今日剩余挑战次数 3/3"' && printf '%s\n' "$out" | grep -q 'ActivityCollectGamePanel/Window/PlayArea/DropItem' && printf '%s\n' "$out" | grep -q 'ActivityCollectGamePanel/Window/TimeLabel "00:44' && printf '%s\n' "$out" | grep -q 'RewardPanel/Window/List/RewardItem "20"' && printf '%s\n' "$out" | grep -q 'ActivityCenterGamePage/ChallengeCountLabel "今日剩余挑战次数 2/3"' && printf '%s\n' "$out" | grep -q 'ActivityCenterGamePage/ChallengeCountLabel "今日剩余挑战次数 1/3"' && printf '%s\n' "$out" | grep -q 'ActivityCenterGamePage/ChallengeCountLabel "今日剩余挑战次数 0/3"' && printf '%s\n' "$out" | grep -q 'ActivityCenterPanel/Window/PointLabel "60"' && printf '%s\n' "$out" | grep -q 'HintMessageItem.*/Label "挑战次数不足"' && printf '%s\n' "$out" | grep -q 'HintMessageItem.*/Label "今日挑战次数已用完"' && ! printf '%s\n' "$out" | grep -q '^\[Exception\]' || { printf '%s\n' "$out"; exit 1; }]=] $<TARGET_FILE:client> ${PROJECT_SOURCE_DIR} "${CLIENT_CENTER}")
set_tests_properties(client_center PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_center")
