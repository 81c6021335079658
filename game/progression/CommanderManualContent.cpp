// The manual's tree (cover, directory, chapter view, return button) and its page assets: each page
// a title typed out, a picture sliding in, its caption and the page's text, both keyed by chapter and
// page ("手册图注-C1-P2", "手册正文-C1-P2"); the prologue's second page carries the signature line with
// its pen.
#include <string>

#include "engine/content/Content.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/PageCurlBook.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/guide/GuideLibrary.hpp"
#include "game/progression/CmFrontPage.hpp"
#include "game/progression/CmSignature.hpp"
#include "game/progression/CommanderManualChapter.hpp"
#include "game/progression/CommanderManualCover.hpp"
#include "game/progression/CommanderManualDirectory.hpp"
#include "game/progression/CommanderManualPanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

using engine::GameObject;

namespace {

// The highest page number registered for each chapter. A chapter with more config rows than this
// would ask for addresses that are not registered here, such as page 13.
constexpr int MAX_PAGES = 12;
// Counted from 1, like the page in the address, and used for chapter 0 only.
constexpr int SIGNATURE_PAGE = 2;
// Shared by the page roots and the book's two page transforms, so that a loaded page fits the
// paper it is put on.
constexpr engine::Vector2 PAGE_SIZE{700, 900};
// The placeholders are chapter and page in the same order as in PAGE_ADDRESS, so all three are
// formatted with the same arguments.
constexpr const char* CAPTION_TERM = "手册图注-C{0}-P{1}";
constexpr const char* BODY_TERM = "手册正文-C{0}-P{1}";

// Returns its argument so that an object can be created and placed in one expression. The object
// must have a RectTransform, as objects from CreateUI and the label and button helpers do here.
GameObject* At(GameObject* go, engine::Vector2 position) {
    go->GetRectTransform()->SetAnchoredPosition(position);
    return go;
}

// The component sits on a holder and the visible dot is its child, so showing or hiding the dot
// leaves the object that carries RedDot alone.
RedDot* MakeDot(GameObject* parent) {
    GameObject* holder = GameObject::CreateUI("RedDot", parent);
    engine::Text* dot = MakeLabel("Dot", holder, "●");
    return holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dot->GetGameObject()});
}

// The label gets the translated text at once, while the element keeps the term itself. The term is
// translated before it is moved into the element; after the move its content could not be relied
// on.
CmPageElement* MakeTextElement(GameObject* page, const char* name, std::string term, engine::Vector2 at) {
    engine::Text* label = MakeLabel(name, page, StringExtensions::Translate(term));
    At(label->GetGameObject(), at);
    auto* element = label->GetGameObject()->AddComponent<CmPageElement>();
    element->m_AnimType = CmPageElement::ElementAnimationType::Text;
    element->term = std::move(term);
    return element;
}

void BuildSignature(GameObject* page) {
    GameObject* line = At(GameObject::CreateUI("Signature", page), {0, -300});
    line->GetRectTransform()->SetSizeDelta({500, 80});
    // This element keeps its default animation type, unlike the text and picture elements, which
    // set theirs.
    line->AddComponent<CmPageElement>();
    auto* input = MakeInputField("SignatureInput", line);
    GameObject* pen = At(MakeLabel("Pen", line, "✒")->GetGameObject(), {280, 0});
    auto* signature = line->AddComponent<CmSignature>();
    signature->m_InputField = input;
    signature->m_PenAnim = pen->AddComponent<CmPenAnimation>();
}

// Builds the object that the chapter view receives for one address. CmFrontPage goes on the root
// because OnChapterChanged looks for it there with GetComponent, and it is added last, when all
// the elements of the page exist.
GameObject* BuildPage(GameObject* parent, int chapter, int page) {
    const std::string address = engine::text::Format(CommanderManualChapter::PAGE_ADDRESS, chapter, page);
    GameObject* root = GameObject::CreateUI(address + "(Clone)", parent);
    root->GetRectTransform()->SetSizeDelta(PAGE_SIZE);
    root->AddComponent<engine::Image>();
    root->AddComponent<engine::Button>();
    // Chapter 0 is the prologue and has its own name; the others put their number into the shared
    // pattern. Chapter 0, page 2 gives the title "序章 · 2" before translation.
    const std::string title = chapter == 0 ? Tr("序章") : engine::text::Format(Tr("第x章"), chapter);
    MakeTextElement(root, "Title", title + " · " + std::to_string(page), {0, 380});
    GameObject* picture = At(GameObject::CreateUI("Picture", root), {0, 120});
    // The picture takes no raycasts, so a tap on it reaches the button on the page root.
    picture->AddComponent<engine::Image>()->SetRaycastTarget(false);
    picture->AddComponent<CmPageElement>()->m_AnimType = CmPageElement::ElementAnimationType::Image;
    MakeTextElement(root, "Caption", engine::text::Format(CAPTION_TERM, chapter, page), {0, -40});
    MakeTextElement(root, "Body", engine::text::Format(BODY_TERM, chapter, page), {0, -160});
    if (chapter == 0 && page == SIGNATURE_PAGE) BuildSignature(root);
    root->AddComponent<CmFrontPage>();
    return root;
}

// An empty, inactive object that serves as one side of a paper. Page content is instantiated as
// its child.
GameObject* PageHolder(GameObject* book, const char* name) {
    GameObject* go = GameObject::CreateUI(name, book);
    go->SetActive(false);
    return go;
}

CommanderManualCover* BuildCover(GameObject* root) {
    GameObject* go = GameObject::CreateUI("Cover", root);
    go->GetRectTransform()->StretchToParent();
    go->AddComponent<engine::Image>();
    GameObject* bookGo = GameObject::CreateUI("CoverBook", go);
    auto* book = bookGo->AddComponent<engine::PageCurlBook>();
    GameObject* front = PageHolder(bookGo, "CoverFront");
    MakeLabel("Title", front, Tr("指挥官手册"));
    book->SetPapers({{front, PageHolder(bookGo, "CoverBack")}});
    // The cover has a single paper but may flip to 1: paper 0 is the closed book and 1 the open
    // one, the value ShowOpen sets. Chapter books stop at the last paper instead, which is the
    // page count less one.
    book->SetEndFlippingPaper(1);
    auto* turner = bookGo->AddComponent<engine::AutoPageTurner>();
    turner->SetBook(book);
    auto* cover = go->AddComponent<CommanderManualCover>();
    // The fields are filled after the component is added, so the cover's OnShow has to cope with a
    // null book. m_CoverAnimator is not set here, and OnPointerClick then skips the trigger.
    cover->m_Book = book;
    cover->m_PageTurner = turner;
    return cover;
}

// The directory's spawner, called from its OnShow whenever the list needs more entries. It relies
// on MakeButton giving the button a child named "Label".
CmChapterItem* MakeChapterItem(GameObject* parent) {
    engine::Button* button = MakeButton("CmChapterItem", parent, "");
    GameObject* go = button->GetGameObject();
    go->GetRectTransform()->SetSizeDelta({240, 60});
    auto* item = go->AddComponent<CmChapterItem>();
    item->m_ChapterLabel = go->FindChild("Label")->GetComponent<engine::Text>();
    item->m_ChapterImg = GameObject::CreateUI("Img", go)->AddComponent<engine::Image>();
    // Without this the image would catch taps meant for the item it covers.
    item->m_ChapterImg->SetRaycastTarget(false);
    item->m_RedDot = MakeDot(go);
    item->SetRedDot(item->m_RedDot);
    return item;
}

CommanderManualDirectory* BuildDirectory(GameObject* root) {
    GameObject* go = GameObject::CreateUI("Directory", root);
    go->GetRectTransform()->StretchToParent();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    GameObject* list = At(GameObject::CreateUI("Chapters", go), {0, 0});
    list->GetRectTransform()->SetSizeDelta({800, 900});
    list->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    // The single locked entry is built before any chapter item, so it starts as the first child of
    // the list; OnShow moves it to the end after spawning.
    engine::Button* lockButton = MakeButton("CmChapterLockItem", list, "");
    GameObject* lockGo = lockButton->GetGameObject();
    auto* lock = lockGo->AddComponent<CmChapterLockItem>();
    lock->m_ChapterLabel = lockGo->FindChild("Label")->GetComponent<engine::Text>();
    lock->m_ChapterImg = GameObject::CreateUI("Img", lockGo)->AddComponent<engine::Image>();
    lock->m_ChapterImg->SetRaycastTarget(false);
    lock->m_LockObject = MakeLabel("Lock", lockGo, "🔒")->GetGameObject();
    lock->SetIsLocked(true);
    // Inactive before the component is added, so OnShow cannot run until the fields below are set
    // and something activates the directory.
    go->SetActive(false);
    auto* directory = go->AddComponent<CommanderManualDirectory>();
    directory->m_CanvasGroup = group;
    directory->m_ChapterLockItem = lock;
    directory->m_ChapterRoot = list;
    // Only the function is stored: how many items are needed depends on the player's progress,
    // known when the directory is shown.
    directory->m_ChapterSpawner = MakeChapterItem;
    return directory;
}

CommanderManualChapter* BuildChapter(GameObject* root) {
    GameObject* go = GameObject::CreateUI("Chapter", root);
    go->GetRectTransform()->StretchToParent();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    GameObject* bookGo = GameObject::CreateUI("ChapterBook", go);
    bookGo->GetRectTransform()->SetSizeDelta({1500, 900});
    auto* book = bookGo->AddComponent<engine::PageCurlBook>();
    // With centred pivots the 700-wide pages span -725 to -25 and 25 to 725, which leaves a gap of
    // 50 in the middle and 25 at each edge of the 1500-wide book.
    GameObject* left = At(GameObject::CreateUI("LeftPage", bookGo), {-375, 0});
    GameObject* right = At(GameObject::CreateUI("RightPage", bookGo), {375, 0});
    left->GetRectTransform()->SetSizeDelta(PAGE_SIZE);
    right->GetRectTransform()->SetSizeDelta(PAGE_SIZE);
    // These two serve as templates: new front pages copy the placement of the right one and new
    // back pages that of the left one.
    book->SetPageTransforms(left->GetRectTransform(), right->GetRectTransform());
    GameObject* hotSpot = At(GameObject::CreateUI("RightHotSpot", go), {700, 0});
    auto* hotSpotImg = hotSpot->AddComponent<engine::Image>();
    // The hot spot is only a hint and must not catch drags over the page edge. It hangs outside
    // Btns, so RefreshButtons switches it separately.
    hotSpotImg->SetRaycastTarget(false);
    // All four buttons share this root, so a single SetActive hides them on an unread page,
    // whatever state each one has.
    GameObject* btns = GameObject::CreateUI("Btns", go);
    btns->GetRectTransform()->StretchToParent();
    GameObject* leftArrow = At(MakeButton("LeftArrow", btns, "◀")->GetGameObject(), {-800, 0});
    GameObject* rightArrow = At(MakeButton("RightArrow", btns, "▶")->GetGameObject(), {800, 0});
    engine::Button* directoryBtn = MakeButton("DirectoryBtn", btns, Tr("目录"));
    At(directoryBtn->GetGameObject(), {-700, -480});
    engine::Button* rewardBtn = MakeButton("RewardBtn", btns, Tr("领取奖励"));
    At(rewardBtn->GetGameObject(), {700, -480});
    // The label and the dot are children of the reward button and disappear with it.
    engine::Text* rewardLabel = MakeLabel("RewardLabel", rewardBtn->GetGameObject(), "");
    RedDot* rewardDot = MakeDot(rewardBtn->GetGameObject());
    go->SetActive(false);
    auto* chapter = go->AddComponent<CommanderManualChapter>();
    chapter->m_BtnsRoot = btns;
    chapter->m_CanvasGroup = group;
    chapter->m_Book = book;
    chapter->m_FrontPagePrefabGO = [](GameObject* b) { return PageHolder(b, "FrontPage"); };
    chapter->m_BackPagePrefabGO = [](GameObject* b) { return PageHolder(b, "BackPage"); };
    chapter->m_DirectoryBtn = directoryBtn;
    chapter->m_RewardBtn = rewardBtn;
    chapter->m_LeftBtnGO = leftArrow;
    chapter->m_RightBtnGO = rightArrow;
    chapter->m_RewardLabel = rewardLabel;
    chapter->m_RewardRedDot = rewardDot;
    chapter->m_RightHotSpotImg = hotSpotImg;
    return chapter;
}

// The order of the calls is the order of the siblings. The cover comes last and so starts above
// the other views; its ShowOut moves it to the front of the list once it is open.
void BuildPanel(GameObject* root) {
    root->AddComponent<engine::Image>();
    BuildChapter(root);
    BuildDirectory(root);
    At(MakeButton("ReturnBtn", root, Tr("返回"))->GetGameObject(), {-860, 480});
    GameObject* guide = GameObject::CreateUI("NoviceGuide", root);
    GuideLibrary::Place(guide, "CommanderManualPanel");
    guide->SetActive(false);
    BuildCover(root);
}

}  // namespace

// Registers a builder for each address and builds no page yet; that happens when the chapter view
// instantiates one. The chapter bound is inclusive and starts at the prologue. The lambda copies
// chapter and page, because the loop variables are gone by the time it runs.
void RegisterCommanderManualContent() {
    RegisterPanelContent<CommanderManualPanel>(BuildPanel);
    for (int chapter = 0; chapter <= CommanderManualDirectory::MAX_REWARD_CHAPTER; ++chapter)
        for (int page = 1; page <= MAX_PAGES; ++page)
            engine::Content::Register(engine::text::Format(CommanderManualChapter::PAGE_ADDRESS, chapter, page),
                                      [chapter, page](GameObject* parent) { return BuildPage(parent, chapter, page); });
}

}  // namespace game
