#pragma once

#include "engine/scene/Component.h"

namespace vexa {

/// Keeps its object across scene changes from its creation.
class DontDestroy : public Component {
public:
    static void describe(Type<DontDestroy>& type);

protected:
    void onCreate() override;
};

/// The same, kept under its second name for scenes that use it.
class TestDontDestroyOnLoad : public Component {
public:
    static void describe(Type<TestDontDestroyOnLoad>& type);

protected:
    void onCreate() override;
};

/// Keeps its object across scene changes from its start.
class DontDestroyScript : public Component {
public:
    static void describe(Type<DontDestroyScript>& type);

protected:
    void onStart() override;
};

/// Quits the game on the frame the escape (back) key goes down.
class QuitOnEscapeOrBack : public Component {
public:
    static void describe(Type<QuitOnEscapeOrBack>& type);

protected:
    void onUpdate() override;
};

/// Placeholders that scenes carry; they do nothing.
class EmptyScript : public Component {
public:
    static void describe(Type<EmptyScript>& type);
};

class NewBehaviourScript : public Component {
public:
    static void describe(Type<NewBehaviourScript>& type);
};

/// Keeps a root object across scene changes; a child goes with its root.
void keepAcrossScenes(Component& component);

}  // namespace vexa
