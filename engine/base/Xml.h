#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

/// Thrown for text that is not well-formed XML; the message gives the line and column.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An element of an XmlDocument; a light handle, valid while its document lives. A missing element
/// (no such child) is an empty handle whose reads give nothing.
class XmlElement {
public:
    XmlElement() = default;

    explicit operator bool() const { return node_ != nullptr; }
    std::string name() const;
    /// The element's text content, its descendants' text included, in document order.
    std::string text() const;
    std::optional<std::string> attribute(std::string_view name) const;
    std::string attribute(std::string_view name, std::string_view fallback) const;

    /// The first child element of that name, or an empty handle.
    XmlElement child(std::string_view name) const;
    /// Child elements, all or those of one name, in document order.
    std::vector<XmlElement> children() const;
    std::vector<XmlElement> children(std::string_view name) const;
    /// Every element of that name below this one, in document order.
    std::vector<XmlElement> descendants(std::string_view name) const;
    XmlElement parent() const;

private:
    friend class XmlDocument;
    friend struct XmlAccess;
    explicit XmlElement(void* node) : node_(node) {}
    void* node_ = nullptr;
};

/// A parsed XML document.
class XmlDocument {
public:
    /// Parses a whole document; throws XmlError when it is not well-formed.
    static XmlDocument parse(std::string_view text);

    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    /// The document's top element.
    XmlElement root() const;
    /// Every element of that name in the document, in document order.
    std::vector<XmlElement> descendants(std::string_view name) const;

private:
    struct Impl;
    explicit XmlDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace vexa
