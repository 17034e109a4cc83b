#pragma once
namespace qe {
class ClassRegistry;
}

// Adds every behaviour class of the game to the registry, by the name scene files use.
void registerBehaviours(qe::ClassRegistry& registry);
