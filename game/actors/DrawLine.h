#pragma once
// Turns the player's strokes into solid bodies. A press on free space opens a stroke that follows
// the pointer as a thin line; a stroke that would cross a finished line or blocking scenery,
// under the pointer or anywhere between its last point and the pointer, stops there and may go
// on only from its end. Every release closes the stroke: with more than two points it becomes a
// heavy falling body (the first such stroke starts the round), placed at the stroke's centroid
// with its outline around it; with fewer it stays a drawn line without a body. A press that
// opens no stroke closes one left open. Whether a stroke was blocked belongs to that stroke.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "actors/PhysicsLayers.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Input;
class LineRenderer;
class Material;
struct PhysicsMaterial2D;
}  // namespace engine

namespace game {

class DrawLine : public engine::Component {
public:
    static constexpr int kFinishedLineLayer = PhysicsLayers::FinishedLine;
    static constexpr int kDrawingLayer = PhysicsLayers::DrawingLine;
    static constexpr float kMass = 90.0f;
    // How near the stroke's end the pointer must come back after crossing a blocking object.
    static constexpr float kRejoinDistance = 0.08f;
    static constexpr int kVibrateMs = 15;

    void Update() override;
    // Drawing's own object may carry a collider; a head sensor touching it is a death.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void StartDraw();
    void Drawing();
    void EndDraw();
    bool IsPointerOverUi(glm::vec2 screenPoint) const;
    // Freezes every finished line where it is.
    void GameOver();
    // Removes every line and forgets the open stroke.
    void ClearnAll();
    // Strokes finished as bodies since the last ClearnAll: what a round's grade counts.
    int FinishedStrokes() const { return m_finishedStrokes; }

    // Layers whose colliders block drawing: finished lines, scenery, no-draw objects.
    static constexpr uint32_t kBlockingLayers =
        (1u << PhysicsLayers::FinishedLine) | (1u << PhysicsLayers::Scenery) | (1u << PhysicsLayers::NoDraw);
    static bool IsBlockingLayer(int layer) {
        return layer >= 0 && layer < 32 && ((kBlockingLayers >> layer) & 1u);
    }

    float lineWidth = 0.05f;
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::PhysicsMaterial2D> material2D;
    engine::Ref<engine::GameObject> LineFather;
    engine::Ref<engine::LineRenderer> line;
    int count = 0;
    std::vector<glm::vec2> posList;
    bool m_isJuLiOk = true;
    float m_xianX = 0.04f;
    float m_xianY = 0.03f;
    float mouseX = 0.0f;
    float mouseY = 0.0f;

    // Each time drawing is refused (a press on a blocking object) or a growing stroke is stopped
    // by one, the count rises once and the point is kept: the press, or the stroke's end, where
    // the player may go on. A stroke held against the same obstacle is one stop, not one a frame.
    int StopCount() const { return m_stopCount; }
    glm::vec2 LastStop() const { return m_lastStop; }

private:
    void NoteStop(glm::vec2 where);

    engine::Input* GetInput() const;
    // Whether any collider on a blocking layer contains the world point, whatever else is there.
    bool IsBlockedAt(glm::vec2 world) const;
    // Whether the step from `from` to `to` touches a blocking collider, however long it is.
    bool IsBlockedBetween(glm::vec2 from, glm::vec2 to) const;
    // Ends the open stroke, if any: a body when it has enough points, else a line left as drawn.
    void CloseStroke();

    int m_stopCount = 0;
    glm::vec2 m_lastStop{0.0f};
    // The open stroke is held at a stop; it is a new stop only once the stroke has grown again.
    bool m_stopped = false;
    int m_finishedStrokes = 0;
};

}  // namespace game
