# The README's regiment hub and friends window from "Main" (keep the two alike): the player of the
# regiment fixture opens the hub (its face with the chief's fetched name), signs in and sees the
# "资源签收" popup; a second press only hints; the friends window shows its tabs with their dots.
set(FRIENDS_LOGIN "wait 12\\nlogin comrade\\nwait 1\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\ntap StartGameButton\\nwait 1\\ntap CertificationButton\\nwait 1\\ntype NameInput 张三\\ntype IdCardInput 11010519491231002X\\ntap 提交\\nwait 1\\ntap StartGameButton\\nwait 8\\n")
set(FRIENDS_HUB "UIRoot/PanelRoot/Normal/RegimentPanel/Window")
set(CLIENT_FRIENDS "${FRIENDS_LOGIN}tap 战团\\nwait 2\\nscreen\\ntap ${FRIENDS_HUB}/SignInButton\\nwait 2\\nscreen\\ntap UIRoot/PanelRoot/Popup/RewardPanel/Window/CloseButton\\nwait 1\\ntap ${FRIENDS_HUB}/SignInButton\\nwait 0.5\\nscreen\\ntap ${FRIENDS_HUB}/CloseButton\\nwait 1\\ntap FriendItem\\nwait 2\\nscreen\\nquit\\n")
add_test(NAME client_friends
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
out=$(printf "$1" | GAME_DATA_DIR="$d" timeout 60 "$0" --manual-clock 2>&1); rm -rf "$d"
printf '%s\n' "$out" | grep -q 'RegimentPanel/Window/NameLabel "雪狐战团"' && printf '%s\n' "$out" | grep -q 'RegimentPanel/Window/ChiefCommanderLabel "总指挥：盟友"' && printf '%s\n' "$out" | grep -q 'RegimentPanel/Window/LevelLabel "战团等级 3"' && printf '%s\n' "$out" | grep -q 'RegimentPanel/Window/SignInButton "资源签收 ●"' && printf '%s\n' "$out" | grep -q 'RewardPanel/Window/Title "资源签收"' && printf '%s\n' "$out" | grep -q 'Label "今日资源已签收"' && printf '%s\n' "$out" | grep -q 'FriendPanel/Window/Pages/Tabs/FriendListTab "好友 ●" on' && printf '%s\n' "$out" | grep -q 'FriendPanel/Window/Pages/Tabs/FriendRequestTab "申请 ●" off' && ! printf '%s\n' "$out" | grep -q '^\[Exception\]\|^the tap on .* on top of it' || { printf '%s\n' "$out"; exit 1; }]=] $<TARGET_FILE:client> "${CLIENT_FRIENDS}")
set_tests_properties(client_friends PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_friends")
