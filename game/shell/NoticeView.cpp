/*
 * Shows notices one at a time on a single card. ShowNotice hands the text to the UI manager,
 * ShowView drops repeats and either presents the notice or queues it, and OkClicked presents the
 * next or closes the view. The shown title doubles as the busy mark: while it is not empty, new
 * notices wait in the queue.
 */
#include "shell/NoticeView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/Globals.h"
#include "shell/UIManager.h"

namespace game {

void NoticeView::ShowView(std::shared_ptr<ViewDataBase> data) {
    auto* notice = dynamic_cast<NoticeViewData*>(data.get());
    if (!notice) return;
    if (!m_seen.emplace(notice->title, notice->message).second) {
        // Asked again for a notice already given: nothing new to show.
        if (m_shownTitle.empty() && m_queue.empty()) GetGameObject().SetActive(false);
        return;
    }
    Listen();
    if (m_shownTitle.empty())
        Present(*notice);
    else
        m_queue.push_back(*notice);
}

void NoticeView::Present(const NoticeViewData& notice) {
    m_shownTitle = notice.title;
    m_shownMessage = notice.message;
    if (engine::Text* t = title.Get()) t->SetText(notice.title);
    if (engine::Text* m = message.Get()) m->SetText(notice.message);
    GetGameObject().SetActive(true);
}

void NoticeView::OkClicked() {
    if (!m_queue.empty()) {
        // Moved out before the pop, which destroys the front element.
        NoticeViewData next = std::move(m_queue.front());
        m_queue.pop_front();
        Present(next);
        return;
    }
    m_shownTitle.clear();
    m_shownMessage.clear();
    OnDisable();
}

void NoticeView::Listen() {
    // Every new notice comes through here, and a second connection would make one click run
    // OkClicked twice and skip a queued notice.
    if (m_okClicked) return;
    if (engine::Button* button = okBtn.Get())
        m_okClicked = button->onClick.Add(engine::Delegate<void()>::Connect<&NoticeView::OkClicked>(this));
}

void NoticeView::OnDestroy() {
    m_okClicked.Release();
}

bool ShowNotice(std::string title, std::string message) {
    UIManager* ui = Globals::Instance().uiManager();
    if (ui && ui->ShowView(AppConst::NoticeView, std::make_shared<NoticeViewData>(title, message)))
        return true;
    engine::Log::ErrorF("{}: {} (no notice view to show it on)", title, message);
    return false;
}

}  // namespace game
