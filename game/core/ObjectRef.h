#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/Ref.h"

namespace vexa {

class Template;
class Material;
class Texture;
class AudioClip;
template <class T>
class Type;

/// A reference to an asset by path, resolved on first use and kept while the asset lives, so
/// that records can name art whose package is not there yet. Equality is by `guid`.
class ObjectRef {
public:
    std::string path;
    std::string guid;

    static void describe(Type<ObjectRef>& type);

    /// The asset, looked up by the path's file name when not yet resolved; none when nothing
    /// knows it yet (the next read tries again). An empty path never looks anything up.
    Ref<Entity> obj() const;
    /// The file name of the path without folders and extension.
    std::string name() const;

    /// Both present and their guids equal.
    static bool equal(const ObjectRef* a, const ObjectRef* b) { return a && b && a->guid == b->guid; }
    static bool notEqual(const ObjectRef* a, const ObjectRef* b) { return !a || !b || a->guid != b->guid; }
    bool operator==(const ObjectRef& other) const { return guid == other.guid; }

protected:
    /// The kind the lookup asks for; any kind by default.
    virtual std::type_index kind() const { return std::type_index(typeid(Entity)); }
    mutable Ref<Entity> _go;

public:
    virtual ~ObjectRef() = default;
};

/// Thrown when a template or clip reference resolves to an asset of another kind.
class AssetKindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GORef : public ObjectRef {
public:
    static void describe(Type<GORef>& type);

protected:
    std::type_index kind() const override;

public:
    /// The template; none stays none, another kind throws AssetKindError.
    Ref<Template> get() const;
};

class MaterialRef : public GORef {
public:
    static void describe(Type<MaterialRef>& type);

protected:
    std::type_index kind() const override;

public:
    /// The material, or none when the asset is of another kind.
    Ref<Material> get() const;
};

class TexureRef : public GORef {
public:
    static void describe(Type<TexureRef>& type);

protected:
    std::type_index kind() const override;

public:
    /// A reference that already holds a texture made at run time; its path and guid are empty.
    static TexureRef from(Ref<Texture> texture);
    /// The texture, or none when the asset is of another kind.
    Ref<Texture> get() const;
};

class AudioClipRef : public GORef {
public:
    static void describe(Type<AudioClipRef>& type);

protected:
    std::type_index kind() const override;

public:
    /// The clip; none stays none, another kind throws AssetKindError.
    Ref<AudioClip> get() const;
};

/// An integer-indexed lazy cache filled by a getter. Elements the getter cannot give yet are not
/// remembered, so they are asked for again.
template <class T>
class PrefabLoader {
public:
    using GetItemFunction = std::function<Ref<T>(int index)>;

    explicit PrefabLoader(GetItemFunction getter) : getter(std::move(getter)) {}

    Ref<T> operator[](int index) {
        auto it = hash.find(index);
        if (it != hash.end() && it->second) return it->second;
        Ref<T> item = getter ? getter(index) : Ref<T>();
        if (item) hash[index] = item;
        return item;
    }
    /// The bound of valid indices.
    int Length() const { return 300; }

    std::map<int, Ref<T>> hash;
    GetItemFunction getter;
};

}  // namespace vexa
