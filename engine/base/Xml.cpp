#include "engine/base/Xml.h"

#include <fmt/core.h>
#include <pugixml.hpp>

namespace vexa {
namespace {

pugi::xml_node nodeOf(void* handle) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(handle)); }

void collect(pugi::xml_node from, std::string_view name, std::vector<XmlElement>& out,
             XmlElement (*wrap)(pugi::xml_node)) {
    for (pugi::xml_node n = from.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (name == n.name()) out.push_back(wrap(n));
        collect(n, name, out, wrap);
    }
}

void appendText(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            out += n.value();
        } else if (n.type() == pugi::node_element) {
            appendText(n, out);
        }
    }
}

// Line and column (both from 1) of a byte offset, for error messages.
std::pair<int, int> place(std::string_view text, std::ptrdiff_t offset) {
    int line = 1, column = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
        if (text[static_cast<std::size_t>(i)] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace

struct XmlDocument::Impl {
    pugi::xml_document document;
};

// Reaches the private constructor for the collectors above.
struct XmlAccess {
    static XmlElement wrap(pugi::xml_node n) { return XmlElement(n.internal_object()); }
};

std::string XmlElement::name() const { return node_ ? nodeOf(node_).name() : std::string(); }

std::string XmlElement::text() const {
    std::string out;
    if (node_) appendText(nodeOf(node_), out);
    return out;
}

std::optional<std::string> XmlElement::attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    for (pugi::xml_attribute a = nodeOf(node_).first_attribute(); a; a = a.next_attribute()) {
        if (name == a.name()) return std::string(a.value());
    }
    return std::nullopt;
}

std::string XmlElement::attribute(std::string_view name, std::string_view fallback) const {
    auto value = attribute(name);
    return value ? *value : std::string(fallback);
}

XmlElement XmlElement::child(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node n = nodeOf(node_).first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && name == n.name()) return XmlElement(n.internal_object());
    }
    return {};
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    for (pugi::xml_node n = nodeOf(node_).first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) out.push_back(XmlElement(n.internal_object()));
    }
    return out;
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
    std::vector<XmlElement> out;
    for (const XmlElement& e : children()) {
        if (e.name() == name) out.push_back(e);
    }
    return out;
}

std::vector<XmlElement> XmlElement::descendants(std::string_view name) const {
    std::vector<XmlElement> out;
    if (node_) collect(nodeOf(node_), name, out, &XmlAccess::wrap);
    return out;
}

XmlElement XmlElement::parent() const {
    if (!node_) return {};
    pugi::xml_node p = nodeOf(node_).parent();
    return p && p.type() == pugi::node_element ? XmlElement(p.internal_object()) : XmlElement();
}

XmlDocument::XmlDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::parse(std::string_view text) {
    auto impl = std::make_unique<Impl>();
    pugi::xml_parse_result result =
        impl->document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        auto [line, column] = place(text, result.offset);
        throw XmlError(
            fmt::format("XML error at line {}, column {}: {}", line, column, result.description()));
    }
    if (!impl->document.document_element()) throw XmlError("XML document has no element");
    return XmlDocument(std::move(impl));
}

XmlElement XmlDocument::root() const { return XmlAccess::wrap(impl_->document.document_element()); }

std::vector<XmlElement> XmlDocument::descendants(std::string_view name) const {
    std::vector<XmlElement> out;
    collect(impl_->document, name, out, &XmlAccess::wrap);
    return out;
}

}  // namespace vexa
