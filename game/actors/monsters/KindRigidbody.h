#pragma once
// The rigid-body set-up of the kinds whose template carries its own body (swarms, gunners,
// walkers): the monster takes that body as Rig2D, gives it the role's HaveRigidbody2D as its
// mass (0 and 1 included: no automatic mass here) and switches its simulation off, so the
// character hangs still until its own course switches it on when play begins.

namespace game {

class Monster;

// True when the template carried a body; a template without one is logged by its role.
bool TakeTemplateBody(Monster& monster);

}  // namespace game
