# The local backend's draws start from the client's seed: two runs of a session with hires, each in a
# fresh data folder on the hand-driven clock, print the same screens (the hired members included).
set(CLIENT_HIRE_REPLAY "wait 12\\nlogin\\nwait 1\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\ntap StartGameButton\\nwait 1\\ntap CertificationButton\\nwait 1\\ntype NameInput 张三\\ntype IdCardInput 11010519491231002X\\ntap 提交\\nwait 1\\ntap StartGameButton\\nwait 8\\ntap 指挥中心\\nwait 1\\ntap OneButton\\nwait 3\\ntap ScreenButton\\nwait 1\\nscreen\\ntap CloseButton\\nwait 1\\ntap FreeButton\\nwait 3\\ntap ScreenButton\\nwait 1\\nscreen\\ntap CloseButton\\nwait 1\\nscreen\\nquit\\n")
add_test(NAME client_hire_is_repeatable
         COMMAND sh -c [=[run() { d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") && printf "$1" | GAME_DATA_DIR="$d" timeout 60 "$0" --manual-clock 2>&1 | grep -v 'Local backend listening on'; rm -rf "$d"; }
mkdir -p "$(dirname "$GAME_DATA_DIR")" && a=$(run "$1") && b=$(run "$1") || exit 1
[ "$a" = "$b" ] || { printf '%s\n' "$a" > "$GAME_DATA_DIR.first"; printf '%s\n' "$b" > "$GAME_DATA_DIR.second"; echo "the two runs differ: $GAME_DATA_DIR.first and .second"; exit 1; }
printf '%s\n' "$a" | grep -q 'DrawHeroInfoPanel/Window/NameLabel "' && ! printf '%s\n' "$a" | grep -q '^\[Exception\]' || { printf '%s\n' "$a"; exit 1; }]=] $<TARGET_FILE:client> "${CLIENT_HIRE_REPLAY}")
set_tests_properties(client_hire_is_repeatable PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_hire_is_repeatable")
# The standalone backend serves the whole game: a client pointed at it (GAME_BACKEND) signs in as a
# visitor, reaches "Main", hires a member and plays a battle.
set(CLIENT_STANDALONE "wait 12\\nlogin\\nwait 2\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\ntap StartGameButton\\nwait 1\\ntap CertificationButton\\nwait 1\\ntype NameInput 张三\\ntype IdCardInput 11010519491231002X\\ntap 提交\\nwait 1\\ntap StartGameButton\\nwait 8\\nscreen\\ntap 指挥中心\\nwait 1\\ntap OneButton\\nwait 3\\ntap ScreenButton\\nwait 1\\nscreen\\ntap CloseButton\\nwait 1\\ntap UIRoot/PanelRoot/Normal/HirePanel/CloseButton\\nwait 1\\nbattle\\nwait 1\\nbattle watch\\nwait 20\\nscreen\\nquit\\n")
add_test(NAME client_against_standalone_backend
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
mkfifo "$d/fifo" || exit 1
"$1" 0 --data "$d/backend.sqlite" >"$d/fifo" 2>"$d/backend.log" & pid=$!
exec 3<>"$d/fifo"; read line <&3; port=${line##*:}
out=$(printf "$2" | GAME_BACKEND="127.0.0.1:$port" GAME_DATA_DIR="$d/client" timeout 90 "$0" --manual-clock 2>&1); kill $pid; wait $pid; exec 3<&-; rm -rf "$d"
printf '%s\n' "$line" | grep -q '^backend listening on 127.0.0.1:[0-9]*$' && printf '%s\n' "$out" | grep -q '^canvas Main ' && printf '%s\n' "$out" | grep -q 'DrawHeroInfoPanel/Window/NameLabel "' && printf '%s\n' "$out" | grep -q 'battle: 主战场 1-1 wave 10 round 3 ' && ! printf '%s\n' "$out" | grep -q 'Local backend listening' && ! printf '%s\n' "$out" | grep -q '^\[Exception\]' || { printf '%s\n' "$out"; exit 1; }]=] $<TARGET_FILE:client> $<TARGET_FILE:backend> "${CLIENT_STANDALONE}")
set_tests_properties(client_against_standalone_backend PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_against_standalone_backend")
# Progress outlives a quit: a member's level-up (its gold paid), the privacy consent and the
# identification are there when the client starts again on the same data folder.
set(CLIENT_KEPT_FIRST "wait 12\\nlogin\\nwait 1\\nscreen\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\ntap StartGameButton\\nwait 1\\ntap CertificationButton\\nwait 1\\ntype NameInput 张三\\ntype IdCardInput 11010519491231002X\\ntap 提交\\nwait 1\\ntap StartGameButton\\nwait 8\\ntap MemberItem\\nwait 1\\ntap UIRoot/PanelRoot/Normal/MemberPanel/Window/Pages/MemberPage/GridView/Content/MemberCell#2\\nwait 1\\ntap LevelUpButton\\nwait 1\\ntap 关闭\\nwait 2\\nscreen\\nquit\\n")
set(CLIENT_KEPT_AGAIN "wait 12\\nlogin\\nwait 2\\nscreen\\ntap StartGameButton\\nwait 8\\ntap MemberItem\\nwait 1\\nscreen\\nquit\\n")
add_test(NAME client_progress_outlives_a_quit
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
a=$(printf "$1" | GAME_DATA_DIR="$d" timeout 60 "$0" --manual-clock 2>&1); b=$(printf "$2" | GAME_DATA_DIR="$d" timeout 60 "$0" --manual-clock 2>&1); rm -rf "$d"
cell='MemberCell#2 "艾琳 2 [0-9]* 出战中'
printf '%s\n' "$a" | grep -q '"同意"' && printf '%s\n' "$a" | grep -q "$cell" && printf '%s\n' "$a" | grep -q 'GoldLabel "1000"' || { printf '%s\n' "$a"; exit 1; }
! printf '%s\n' "$b" | grep -q '"同意"' && ! printf '%s\n' "$b" | grep -q 'CertificationButton' && printf '%s\n' "$b" | grep -q '^canvas Main ' && printf '%s\n' "$b" | grep -q "$cell" && printf '%s\n' "$b" | grep -q 'GoldLabel "1000"' && ! printf '%s\n' "$b" | grep -q '^\[Exception\]' || { printf '%s\n' "$b"; exit 1; }]=] $<TARGET_FILE:client> "${CLIENT_KEPT_FIRST}" "${CLIENT_KEPT_AGAIN}")
set_tests_properties(client_progress_outlives_a_quit PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_progress_outlives_a_quit")
