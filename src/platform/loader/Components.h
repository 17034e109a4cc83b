#pragma once
// The built-in components a scene object can have, by the name scene files use ("mesh", "body",
// "colliders", "camera", "light", "canvas", "rect", "text", "image", "button", "input", "audio"),
// described with the same field descriptions as behaviour classes.
namespace qe {

class ClassRegistry;

const ClassRegistry& builtinComponents();

} // namespace qe
