#pragma once

#include "foundation/KrAbstractObject.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KrDisplayList;
class KrRenderingContext;

/// The base of everything that can carry a name, free-form properties and a
/// display list: scene nodes, geometries and geometry configurations.
class SgAbstractNode : public KrAbstractObject {
public:
    using Properties = std::map<std::string, std::any, std::less<>>;
    using Nodes = std::vector<std::shared_ptr<SgAbstractNode>>;

    /// The full path of the part or scene file of that name, found anywhere
    /// below the Parts folder as spelled on disk; fails with "no such part
    /// file" when there is none.
    static std::string pathOfPartNamed(const std::string& fileName);

    const std::optional<std::string>& name() const { return name_; }
    void name(std::optional<std::string> value) { name_ = std::move(value); }
    bool isNamed(std::string_view candidate) const { return name_ && *name_ == candidate; }

    /// The properties, created empty when there are none yet.
    Properties& properties();
    bool hasProperties() const { return properties_ != nullptr; }
    /// The value stored at `key`, or an empty value.
    std::any propertyAt(std::string_view key) const;
    void propertyAtPut(std::string_view key, std::any value);
    /// Removes the key; the last removal drops the properties altogether.
    void removePropertyAt(std::string_view key);

    /// Where a node's display list is kept: nowhere, once in the default
    /// rendering context for every view, or once per rendering context.
    enum class DisplayListUsage { none, contextIndependent, contextSpecific };

    DisplayListUsage displayListUsage() const { return displayListUsage_; }
    void enableDisplayList() { enableContextIndependentDisplayList(); }
    void enableContextIndependentDisplayList();
    /// Kept for nodes read with a per-context list; the system itself uses one list for all views.
    void enableContextSpecificDisplayList();
    void disableDisplayList();
    bool isDisplayListEnabled() const { return displayListUsage_ != DisplayListUsage::none; }
    void isDisplayListEnabled(bool flag);
    bool usesDisplayList() const { return isDisplayListEnabled(); }
    bool usesContextIndependentDisplayList() const { return displayListUsage_ == DisplayListUsage::contextIndependent; }
    bool usesContextSpecificDisplayList() const { return displayListUsage_ == DisplayListUsage::contextSpecific; }
    /// The rendering context that holds this node's display list; fails with
    /// "Logic error.  No displayList usage specified." when the node uses none.
    std::shared_ptr<KrRenderingContext> displayListContext() const;
    std::shared_ptr<KrDisplayList> displayList() const;
    void displayList(std::shared_ptr<KrDisplayList> list);
    /// Discards the node's display list, if it uses one.
    void resetDisplayList();

    bool isSameAs(const SgAbstractNode& other) const { return this == &other; }
    /// The printed form, then the name (or a blank) in parentheses.
    std::string displayString() const;

    virtual bool isShape() const { return false; }
    virtual bool isVertex() const { return false; }
    virtual bool isEdge() const { return false; }
    virtual bool isFace() const { return false; }

    /// Draws the node's own primitives in its local frame; nothing by default.
    virtual void renderBasic() {}

protected:
    SgAbstractNode() = default;
    SgAbstractNode(const SgAbstractNode& other);

private:
    DisplayListUsage displayListUsage_ = DisplayListUsage::none;
    std::unique_ptr<Properties> properties_;
    std::optional<std::string> name_;
};
