#pragma once
// The physics layers the game's rules read. Scenes and templates carry the same numbers in their
// "layer" fields; code names them here and nowhere else.

namespace game::PhysicsLayers {

// Finished lines: solid, and they block drawing.
inline constexpr int FinishedLine = 0;
// Rain drops. The game scene lets them pass through one another: falling water gathers in a
// puddle where it lands instead of stacking up like marbles.
inline constexpr int Water = 4;
// Bodies that kill the hero when they touch its body.
inline constexpr int KillOnTouch = 8;
// Lead-wire monsters: the wall kicks them.
inline constexpr int LeadWire = 9;
// The hero's body.
inline constexpr int HeroBody = 10;
// The hero's head sensors "topU", "topL", "topR".
inline constexpr int HeadSensor = 11;
// Solid scenery: stops swarms and blocks drawing.
inline constexpr int Scenery = 13;
// Further objects that block drawing.
inline constexpr int NoDraw = 14;
// A line still being drawn.
inline constexpr int DrawingLine = 15;

}  // namespace game::PhysicsLayers
