# The README's administrator console (keep the two alike): "login admin" signs in the account the
# backend's administrator list names; after the hint the console's commands run at the prompt: a
# thirty-digit gold grant shows in the currency bar, three energy stones in the warehouse's material
# tab, the one-list test battle opens the team set-up and the two-list one fights the table's teams
# on the test field, during which a further test battle is refused.
set(CLIENT_ADMIN "wait 12\\nlogin admin\\nwait 1\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\ntap StartGameButton\\nwait 1\\ntap CertificationButton\\nwait 1\\ntype NameInput 张三\\ntype IdCardInput 11010519491231002X\\ntap 提交\\nwait 1\\ntap StartGameButton\\nwait 1\\nscreen\\nwait 8\\naddGold 123456789012345678901234567890\\nwait 1\\naddItem 400001 3\\nwait 1\\ntap WarehouseButton\\nwait 1\\ntap Tab5\\nwait 1\\nscreen\\ntap UIRoot/PanelRoot/Normal/WarehousePanel/Window/CloseButton\\nwait 1\\nbattleTest a,b,,c\\nwait 2\\nscreen\\ntap UIRoot/PanelRoot/Normal/BattleTeamPanel/Window/CloseButton\\nwait 1\\nbattleTest e,f a,b\\nwait 3\\nscreen\\nbattleTest a\\nwait 1\\nscreen\\nquit\\n")
add_test(NAME client_admin
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
out=$(printf "$1" | GAME_DATA_DIR="$d" timeout 60 "$0" --manual-clock 2>&1); rm -rf "$d"
printf '%s\n' "$out" | grep -q 'Label "该账号为管理员，已开启控制台"' && printf '%s\n' "$out" | grep -q '^\[Log\] 添加金币成功' && printf '%s\n' "$out" | grep -q 'CurrencyInfoRoot/GoldLabel "123AA"' && printf '%s\n' "$out" | grep -q '^\[Log\] 添加道具成功' && printf '%s\n' "$out" | grep -q 'WarehousePanel/Window/Grid/Content/ItemCell#3 "能量石 43"' && printf '%s\n' "$out" | grep -q 'BattleTeamPanel/Window/Title "队伍配置"' && printf '%s\n' "$out" | grep -q 'BattleExecuter-测试场景/BattleUI/LevelLabel "测试场景"' && printf '%s\n' "$out" | grep -q 'HintMessageItem.*/Label "已在战斗中"' && ! printf '%s\n' "$out" | grep -q '^\[Exception\]' || { printf '%s\n' "$out"; exit 1; }]=] $<TARGET_FILE:client> "${CLIENT_ADMIN}")
set_tests_properties(client_admin PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_admin")
