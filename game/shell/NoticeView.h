#pragma once
// A short notice over everything else: a card with a title, one line of message and an OK
// button, for what the player must know but the game can live with (the game data could not be
// read, part of the save was damaged). Notices queue: OK closes the one on screen and shows the
// next. The same notice (title and message) is shown once per run, however often it is asked for.

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "shell/ViewBase.h"
#include "shell/ViewDataBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class NoticeViewData : public ViewDataBase {
public:
    NoticeViewData(std::string title, std::string message)
        : title(std::move(title)), message(std::move(message)) {}
    std::string title;
    std::string message;
};

class NoticeView : public ViewBase {
public:
    void ShowView(std::shared_ptr<ViewDataBase> data) override;
    void OnDestroy() override;

    // The OK button's listener: the next queued notice, or the view closes.
    void OkClicked();

    // What is on screen now; empty when the view is hidden.
    const std::string& ShownTitle() const { return m_shownTitle; }
    const std::string& ShownMessage() const { return m_shownMessage; }
    size_t QueuedCount() const { return m_queue.size(); }

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> okBtn;

private:
    void Present(const NoticeViewData& notice);
    void Listen();

    std::deque<NoticeViewData> m_queue;
    std::set<std::pair<std::string, std::string>> m_seen;
    std::string m_shownTitle;
    std::string m_shownMessage;
    engine::ScopedConnection m_okClicked;
};

// Shows a notice through the UI manager's "NoticeView". Without one (a bare scene, a tool) the
// notice goes to the log at error level only. Returns whether a view took it.
bool ShowNotice(std::string title, std::string message);

}  // namespace game
