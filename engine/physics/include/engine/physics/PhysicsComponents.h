#pragma once
// Registers the physics component types for templates and scenes. Fields (all optional; a
// misspelt field or a wrong type is an error naming the component and the field):
//
// Every collider ("BoxCollider2D", "CircleCollider2D", "CapsuleCollider2D", "PolygonCollider2D"):
//   "offset": [x, y]        "isTrigger": bool
//   "material": {"friction": number, "bounciness": number}   (colliders made through one
//                            registry that give equal values share one material)
// "BoxCollider2D":     "size": [w, h]
// "CircleCollider2D":  "radius": number
// "CapsuleCollider2D": "size": [w, h], "direction": "Vertical" | "Horizontal"
// "PolygonCollider2D": "points": [[x, y], ...], "minWidth": number
// "Rigidbody2D":
//   "bodyType": "Dynamic" | "Kinematic"   "mass": number   "useAutoMass": bool
//   "simulated": bool   "drag": number   "angularDrag": number   "gravityScale": number
//   "freezeRotation": bool   "freezePositionX": bool   "freezePositionY": bool
//   "continuous": bool (continuous collision detection)   "velocity": [x, y]
// "Physics2DSettings" (the scene's layer collision matrix):
//   "ignoreLayerCollisions": [[a, b], ...]   layers 0-15 whose colliders pass through each other

namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
