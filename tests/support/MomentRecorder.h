#pragma once
// A probe component that writes each engine moment it receives into a shared journal, so a test
// can assert the exact order of callbacks across several objects.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::test {

class MomentRecorder : public engine::Component {
public:
    explicit MomentRecorder(std::vector<std::string>& journal, std::string tag = {})
        : m_journal(journal), m_tag(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* moment) { m_journal.push_back(m_tag.empty() ? moment : m_tag + "." + moment); }
    std::vector<std::string>& m_journal;
    std::string m_tag;
};

}  // namespace engine::test
