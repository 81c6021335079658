# The README's server-opening rebates from "Main": the activity ran for one day, the day before the
# hand-driven clock's start (2026-01-01T00:00Z, 08:00 at UTC+8), so its boards are settled while its
# rebates still run; the champion claims the first-half tier of 98. The durations are placed in days
# from today, so the start day is counted back to 2025-12-31 (day 20453 of the epoch).
set(LEADERBOARDS_PANEL "UIRoot/PanelRoot/Normal/SOAPanel/Window/Pages/SOARebatePage")
set(CLIENT_LEADERBOARDS "wait 12\\nlogin champion\\nwait 1\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\ntap StartGameButton\\nwait 1\\ntap CertificationButton\\nwait 1\\ntype NameInput 张三\\ntype IdCardInput 11010519491231002X\\ntap 提交\\nwait 1\\ntap StartGameButton\\nwait 8\\ntap SOAEntry\\nwait 2\\ntap RebateTab\\nwait 1\\nscreen\\ntap ${LEADERBOARDS_PANEL}/SOARebateTotalPage/ScrollView/Content/SOARebateItem#2/GetButton\\nwait 2\\nscreen\\nquit\\n")
add_test(NAME client_leaderboards
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
s=$((20453 - ($(date +%s) + 28800) / 86400))
cp -r "$1/assets" "$d/" && mkdir "$d/data" && sed -i "s/\"soa\": {[^}]*}/\"soa\": {\"startDay\": $s, \"days\": 1}/" "$d/assets/Backend/activity/durations.json" || exit 1
out=$(printf "$2" | (cd "$d" && GAME_DATA_DIR="$d/data" timeout 60 "$0" --manual-clock) 2>&1); rm -rf "$d"
printf '%s\n' "$out" | grep -q 'SOARebateTotalPage/AmountLabel "累计充值金额：98"' && printf '%s\n' "$out" | grep -q 'SOARebateItem#2/GetButton "领取奖励 ●"' && printf '%s\n' "$out" | grep -q 'SOARebateItem#2/GetButton "已领取" \[disabled\]' && printf '%s\n' "$out" | grep -q 'SOARebateItem#3/GetButton "未达标" \[disabled\]' && printf '%s\n' "$out" | grep -q 'RebateTimeRow/TimeLabel "1天[0-9][0-9]时[0-9][0-9]分"' && printf '%s\n' "$out" | grep -q 'SnowFoxBadgeLabel "1480"' && ! printf '%s\n' "$out" | grep -q '^\[Exception\]\|^the tap on .* on top of it' || { printf '%s\n' "$out"; exit 1; }]=] $<TARGET_FILE:client> ${PROJECT_SOURCE_DIR} "${CLIENT_LEADERBOARDS}")
set_tests_properties(client_leaderboards PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_leaderboards")
