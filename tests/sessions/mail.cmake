# The README's mailbox and logistics page from "Main" (keep the two alike): the mailbox the login
# queues opens the newest mail, claims all and deletes all; the mall's logistics page redeems 30
# logistics experience (the mail it brings comes over the push channel, whose timing against the
# reply a scripted run does not fix: the mailbox opening on it is the unit tests'). The main view's
# mail entry opens the (empty) mailbox again.
set(MAIL_WINDOW "UIRoot/PanelRoot/Normal/MailPanel/Window")
set(MAIL_DETAIL "UIRoot/PanelRoot/Normal/MailPanel/SubPanels/MailDetailPanel/Window")
set(MALL_PAGE "UIRoot/PanelRoot/Normal/MallPanel/Window/Pages/LogisticsServicePage")
set(CLIENT_MAIL "wait 12\\nlogin postman\\nwait 1\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\ntap StartGameButton\\nwait 1\\ntap CertificationButton\\nwait 1\\ntype NameInput 张三\\ntype IdCardInput 11010519491231002X\\ntap 提交\\nwait 1\\ntap StartGameButton\\nwait 8\\nscreen\\ntap ${MAIL_WINDOW}/ScrollView/Content/MailItem\\nwait 1\\nscreen\\ntap ${MAIL_DETAIL}/CloseButton\\nwait 1\\ntap ${MAIL_WINDOW}/ButtonGroup/ReceivedButton\\nwait 1\\nscreen\\nwait 3\\ntap ${MAIL_WINDOW}/ButtonGroup/DeleteButton\\nwait 1\\ntap ConfirmButton\\nwait 1\\nscreen\\ntap ${MAIL_WINDOW}/CloseButton\\nwait 1\\ntap UIRoot/PanelRoot/Fixed/MainViewPanel/BaseOnly/SideItems/MailItem\\nwait 1\\nscreen\\ntap ${MAIL_WINDOW}/CloseButton\\nwait 1\\ntap MallItem\\nwait 1\\nscreen\\ntap ${MALL_PAGE}/RedeemButton\\nwait 2\\nscreen\\nquit\\n")
add_test(NAME client_mail
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
out=$(printf "$1" | GAME_DATA_DIR="$d" timeout 60 "$0" --manual-clock 2>&1); rm -rf "$d"
printf '%s\n' "$out" | grep -q 'MailPanel/Window/ScrollView/Content/MailItem "欢迎指挥官 刚刚 10000 ●"' && printf '%s\n' "$out" | grep -q 'MailDetailPanel/Window/ContentLabel "欢迎来到雪狐基地，指挥官！"' && printf '%s\n' "$out" | grep -q 'MailDetailPanel/Window/ReceiveButton "领取"' && printf '%s\n' "$out" | grep -q 'Content/MailItem "欢迎指挥官 刚刚 过期时间:[0-9]*天 10000 已领取"' && printf '%s\n' "$out" | grep -q 'HintMessageItem.*"领取成功"' && [ "$(printf '%s\n' "$out" | grep -c 'MailPanel/Window/EmptyFlag "暂无邮件"')" -ge 2 ] && printf '%s\n' "$out" | grep -q 'LogisticsServicePage/LogisticsExpLabel "后勤经验：30/30"' && printf '%s\n' "$out" | grep -q 'LogisticsServiceItem0/RemainDaysRoot/RemainDaysLabel "6天"' && ! printf '%s\n' "$out" | grep -q '^\[Exception\]\|^the tap on .* on top of it' || { printf '%s\n' "$out"; exit 1; }]=] $<TARGET_FILE:client> "${CLIENT_MAIL}")
set_tests_properties(client_mail PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_mail")
