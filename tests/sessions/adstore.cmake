# The README's store from "Main" (keep the two alike): the store building opens the store with the
# day's goods drawn by the local backend; gold goods are bought from their information panel, the
# free equipment is claimed after the stand-in video, the day's first refresh is paid by a video
# and the next one by 100 badges; the HR store tab draws its own goods.
set(ADSTORE_PAGE "UIRoot/PanelRoot/Normal/StorePanel/Window/Pages/StorePage")
set(CLIENT_ADSTORE "wait 12\\nlogin shopper\\nwait 1\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\ntap StartGameButton\\nwait 1\\ntap CertificationButton\\nwait 1\\ntype NameInput 张三\\ntype IdCardInput 11010519491231002X\\ntap 提交\\nwait 1\\ntap StartGameButton\\nwait 8\\ndrag 车间 600 0\\nwait 1\\ntap 商店\\nwait 2\\nscreen\\ntap ${ADSTORE_PAGE}/Goods/StoreItemGrid1/BuyButton\\nwait 1\\ntap UIRoot/PanelRoot/Popup/ItemInfoPanel/Window/BuyButton\\nwait 2\\nscreen\\ntap ${ADSTORE_PAGE}/AdsItem/GetButton\\nwait 4\\nscreen\\ntap UIRoot/PanelRoot/Popup/EquipmentInfoPanel/Window/ConfirmButton\\nwait 1\\ntap ${ADSTORE_PAGE}/RefreshButton\\nwait 4\\nscreen\\ntap ${ADSTORE_PAGE}/RefreshButton\\nwait 1\\ntap ConfirmButton\\nwait 2\\nscreen\\ntap MRDTab\\nwait 2\\nscreen\\nquit\\n")
add_test(NAME client_adstore
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
out=$(printf "$1" | GAME_DATA_DIR="$d" timeout 90 "$0" --manual-clock 2>&1); rm -rf "$d"
printf '%s\n' "$out" | grep -q 'StorePage/Goods/StoreItemGrid1 "金属 10 480 -20%!"' && printf '%s\n' "$out" | grep -q 'StorePage/Goods/StoreItemGrid1 "金属 10 已售出"' && printf '%s\n' "$out" | grep -q 'CurrencyInfoRoot/GoldLabel "1520"' && printf '%s\n' "$out" | grep -q 'StorePage/AdsItem/GetButton "已领取" \[disabled\]' && printf '%s\n' "$out" | grep -q 'CurrencyInfoRoot/SnowFoxBadgeLabel "100"' && printf '%s\n' "$out" | grep -q 'MRDPage/HrCountLabel "' && ! printf '%s\n' "$out" | grep -q '^\[Exception\]' || { printf '%s\n' "$out"; exit 1; }]=] $<TARGET_FILE:client> "${CLIENT_ADSTORE}")
set_tests_properties(client_adstore PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_adstore")
