// The behaviour base classes scripts derive from (GameBehaviour, ObjectBehaviour,
// CharacterBehaviour, SceneBehaviour, ButtonBehaviour, InterfaceBehaviour): each holds its engine
// object (Owner) and the entity (ID) and has one empty virtual hook per slot, in the engine's slot
// order, so a script class overrides the hooks it needs. EditorPlugin, the base of a plug-in's
// main class, has Load (false unless overridden) and Update. ObjectBehaviour also has the static
// GetBehaviours (all live object behaviours, or those of one entity, handed to a function),
// GetComponent<T> (the last behaviour of type T on the same object) and Body (its entity's physics
// body, or null).
#pragma once

// Declares and compiles the bases among the built-in classes, replacing their declared rows; once
// per process, after the table classes exist.
void DeclareBehaviourBases();
