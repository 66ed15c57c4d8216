/*
 * Turns scene file text into a list of top nodes. A name or a path is first resolved to bytes,
 * from a packed file or from disk, and fromText then checks the size, parses the JSON and hands
 * the document to a SceneReading made for that one read. The passes of SceneReading share two
 * lists indexed by object number, one of classes and one of objects, and each pass relies on what
 * the earlier ones checked. Problems found on the way are thrown as KrError naming the file and,
 * once there is a document, the place in it, so a caller gets either the complete list or an
 * exception.
 */
#include "scenefiles/SgSceneReader.h"

#include "foundation/KrError.h"
#include "foundation/KrFileNamePart.h"
#include "foundation/KrIndefiniteArticle.h"
#include "foundation/KrVu3d.h"
#include "scene/SgSceneGraphNode.h"
#include "scenefiles/SgSceneClassTable.h"
#include "scenefiles/SgSceneFormat.h"
#include "scenefiles/SgSceneJson.h"
#include "scenefiles/SgSceneTree.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace {

/// One read of one scene file. The objects are made first, all of them, so
/// that references can point forward and back (and round in cycles); then
/// the children lists are checked as a tree; then the proxies are resolved
/// and every other object's fields are filled in; last each object is checked.
class SceneReading final : public SgSceneReading {
public:
    // Keeps references to both arguments, so they must outlive the reading; fromText uses it
    // within a single expression.
    SceneReading(const std::string& fileName, const SgProxyResolution& resolution)
        : fileName_(fileName), resolution_(resolution), table_(SgSceneClassTable::system())
    {
    }

    // Meant for one call per instance, because makeObjects appends to lists that are never
    // cleared.
    SgAbstractNode::Nodes read(const SgJson& document)
    {
        // Must come first: looking up a missing key in a const JSON object is undefined, and
        // checkHeader proves that "objects" and "root" are there and are arrays.
        checkHeader(document);
        const SgJson& objects = document["objects"];
        const SgJson& root = document["root"];
        makeObjects(objects);
        checkTree(objects, root);
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (classes_[i]->isProxy())
                resolveProxy(i, objects[i]);
        }
        // Waits until the proxies are resolved, because a field takes the pointer that objects_
        // holds at that moment. If object 0 refers to object 5, a proxy, filling object 0 earlier
        // would leave it holding the proxy instead of what it stands for.
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (!classes_[i]->isProxy())
                fill(i, objects[i]);
        }
        // Runs after the last field is set, so a check sees finished objects; its error is placed
        // at the object, since no single field is to blame.
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            try {
                classes_[i]->check(*objects_[i]);
            } catch (const KrError& error) {
                failWith(objectPlace(i), error);
            }
        }
        SgAbstractNode::Nodes nodes;
        // The unchecked cast relies on checkTree, which accepts as top only objects that are nodes
        // and not proxies. Only proxies are replaced in objects_, so what was tested there is
        // still what is found here.
        for (const auto& top : root)
            nodes.push_back(std::static_pointer_cast<SgAbstractNode>(objects_[top.get<std::size_t>()]));
        return nodes;
    }

    [[noreturn]] void fail(const SgJsonPlace& place, const std::string& problem) const override
    {
        throw KrError("bad scene file", fileName_ + " at " + place.description() + ": " + problem);
    }

    // An error with text "bad value" and detail "x" raised at some place becomes "bad value" with
    // the detail "file at place: x"; with an empty detail the colon is left out too.
    [[noreturn]] void failWith(const SgJsonPlace& place, const KrError& error) const override
    {
        const std::string detail = error.detail().empty() ? "" : ": " + error.detail();
        throw KrError(error.text(), fileName_ + " at " + place.description() + detail);
    }

    // The object may not have its fields yet, as it can come later in the file, so a setter can
    // keep the pointer but cannot count on the contents.
    std::shared_ptr<KrAbstractObject> referencedObject(const SgJson& value, const SgJsonPlace& place) const override
    {
        if (value.is_null())
            return nullptr;
        return objects_[objectNumber(value, place)];
    }

    // Indexes without a check, so the value must have passed objectNumber first. It names the
    // class given in the file, even after a proxy has been replaced.
    std::string describeReference(const SgJson& value) const override
    {
        const auto number = value.get<std::size_t>();
        const std::string& name = classes_[number]->name();
        return "object " + std::to_string(number) + ", " + krWithIndefiniteArticle(name);
    }

private:
    static SgJsonPlace objectPlace(std::size_t i) { return SgJsonPlace() / "objects" / i; }

    // A missing key is reported at the enclosing object, since the key itself has no place in the
    // file.
    const SgJson& member(const SgJson& object, const char* key, const SgJsonPlace& place) const
    {
        if (!object.contains(key))
            fail(place, std::string("no \"") + key + "\"");
        return object[key];
    }

    void checkHeader(const SgJson& document) const
    {
        const SgJsonPlace top;
        if (!document.is_object())
            fail(top, "not a scene file: an object expected, found " + sg_scene_codec::kindOf(document));
        // Format and version are judged before the unknown members, so a file of another kind or
        // version is reported as that and not by whichever extra member it has.
        if (member(document, "format", top) != SgSceneFormat::name)
            fail(top / "format", std::string("not a scene file: \"") + SgSceneFormat::name + "\" expected");
        const SgJson& version = member(document, "version", top);
        // The type is tested separately because the JSON library compares numbers by value: 1.0
        // would equal 1, but it is refused here as not an integer.
        if (!version.is_number_integer())
            fail(top / "version", "an integer expected, found " + sg_scene_codec::kindOf(version));
        if (version != SgSceneFormat::version)
            fail(top / "version", "version " + version.dump() + " is not supported; this system reads version " +
                                      std::to_string(SgSceneFormat::version));
        for (auto item = document.begin(); item != document.end(); ++item) {
            if (item.key() != "format" && item.key() != "version" && item.key() != "root" && item.key() != "objects")
                fail(top / item.key(), "unknown member \"" + item.key() + "\"");
        }
        const SgJson& objects = member(document, "objects", top);
        if (!objects.is_array())
            fail(top / "objects", "an array expected, found " + sg_scene_codec::kindOf(objects));
        if (objects.size() > SgSceneFormat::maxObjects)
            fail(top / "objects", "more than " + std::to_string(SgSceneFormat::maxObjects) + " objects");
        const SgJson& root = member(document, "root", top);
        if (!root.is_array())
            fail(top / "root", "an array expected, found " + sg_scene_codec::kindOf(root));
    }

    // Checks only what an object says about itself. References have to wait, because objectNumber
    // compares with the size of objects_, which is still growing here.
    void makeObjects(const SgJson& objects)
    {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const SgJsonPlace place = objectPlace(i);
            const SgJson& object = objects[i];
            if (!object.is_object())
                fail(place, "an object expected, found " + sg_scene_codec::kindOf(object));
            const SgJson& className = member(object, "class", place);
            if (!className.is_string())
                fail(place / "class", "a class name expected, found " + sg_scene_codec::kindOf(className));
            const SgSceneClass* sceneClass = table_.named(className.get<std::string>());
            if (!sceneClass)
                fail(place / "class", "unknown class " + className.dump());
            for (auto item = object.begin(); item != object.end(); ++item) {
                if (item.key() != "class" && !sceneClass->field(item.key()))
                    fail(place / item.key(), "unknown field \"" + item.key() + "\" of " + sceneClass->name());
            }
            // Both lists grow together, so index i means object i of the file in each.
            classes_.push_back(sceneClass);
            objects_.push_back(sceneClass->make());
        }
    }

    /// Checks the children lists and the top nodes before any child is attached.
    void checkTree(const SgJson& objects, const SgJson& root) const
    {
        SgSceneTree tree(objects_.size(), SgSceneFormat::maxTreeDepth,
                         [this](const SgJsonPlace& place, const std::string& problem) { fail(place, problem); });
        for (std::size_t k = 0; k < root.size(); ++k) {
            const SgJsonPlace place = SgJsonPlace() / "root" / k;
            const std::size_t top = objectNumber(root[k], place);
            // Proxies are refused as top nodes because resolving one later puts another object in
            // its place, whose type is not known yet.
            if (classes_[top]->isProxy() || !std::dynamic_pointer_cast<SgAbstractNode>(objects_[top]))
                fail(place, describeReference(root[k]) + ", is not a node");
            tree.addTop(top, place);
        }
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            const SgSceneField* field = classes_[i]->childrenField();
            // A children list that is left out counts as no children.
            if (!field || !objects[i].contains(field->name))
                continue;
            const SgJsonPlace listPlace = objectPlace(i) / field->name;
            const SgJson& children = objects[i][field->name];
            if (!children.is_array())
                fail(listPlace, "an array expected, found " + sg_scene_codec::kindOf(children));
            for (std::size_t k = 0; k < children.size(); ++k) {
                const std::size_t child = objectNumber(children[k], listPlace / k);
                if (!std::dynamic_pointer_cast<SgSceneGraphNode>(objects_[child]))
                    fail(listPlace / k, describeReference(children[k]) + ", is not a scene graph node");
                tree.addChild(i, child, listPlace / k);
            }
        }
        // Comes after all top nodes and links are added, since the shape of the tree can only be
        // judged as a whole.
        tree.check();
    }

    // Follows the order of the class's fields, not that of the file. A field missing from the file
    // is not an error: the object keeps what make() gave it.
    void fill(std::size_t i, const SgJson& object)
    {
        for (const SgSceneField& field : classes_[i]->fields()) {
            if (object.contains(field.name))
                field.read(*objects_[i], object[field.name], *this, objectPlace(i) / field.name);
        }
    }

    // The proxy's own fields must be filled before fixup, which works from them. The result then
    // takes over the proxy's number, so later references to it reach the resolved object.
    void resolveProxy(std::size_t i, const SgJson& object)
    {
        fill(i, object);
        std::shared_ptr<KrAbstractObject> resolved;
        try {
            resolved = classes_[i]->fixup(*objects_[i], resolution_);
        } catch (const KrError& error) {
            failWith(objectPlace(i), error);
        }
        if (!resolved)
            fail(objectPlace(i), "the proxy stands for nothing");
        objects_[i] = std::move(resolved);
    }

    // With 3 objects, 0 to 2 pass, 3 is refused as missing, -1 as negative, and 2.0 or "2" as not
    // an object number.
    std::size_t objectNumber(const SgJson& value, const SgJsonPlace& place) const
    {
        if (!value.is_number_integer())
            fail(place, "an object number expected, found " + sg_scene_codec::kindOf(value));
        // Negative values are caught before the unsigned conversion below, which would turn -1
        // into a huge number and give a misleading message.
        if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() < 0)
            fail(place, "object numbers start at 0, not " + value.dump());
        const auto number = value.get<std::uint64_t>();
        if (number >= objects_.size())
            fail(place, "there is no object " + value.dump() + "; the file has " + std::to_string(objects_.size()));
        return static_cast<std::size_t>(number);
    }

    const std::string& fileName_;
    const SgProxyResolution& resolution_;
    const SgSceneClassTable& table_;
    // Indexed by object number and parallel to objects_; an entry stays the class named in the
    // file when resolveProxy swaps the object.
    std::vector<const SgSceneClass*> classes_;
    std::vector<std::shared_ptr<KrAbstractObject>> objects_;
};

} // namespace

SgSceneReader::SgSceneReader() : SgSceneReader(SgProxyResolution::cached()) {}

SgSceneReader::SgSceneReader(SgProxyResolution resolution) : resolution_(std::move(resolution)) {}

// Only the part of the name that krFileNamePart answers is used. A packed file of that name wins
// over one on disk.
SgAbstractNode::Nodes SgSceneReader::loadNodesFrom(const std::string& name)
{
    const std::string fileName = krFileNamePart(name);
    if (const auto packed = KrVu3d::packedFile(KrVu3d::partFolder, fileName))
        return SgSceneReader().fromText({reinterpret_cast<const char*>(packed->data()), packed->size()}, fileName);
    return SgSceneReader().readFile(SgAbstractNode::pathOfPartNamed(fileName));
}

SgAbstractNode::Nodes SgSceneReader::readFile(const std::string& path) const
{
    // Passing an error code keeps the file system calls from throwing their own exceptions, so
    // failures surface as KrError.
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status))
        throw KrError("cannot open scene file",
                      path + (std::filesystem::exists(path, status) ? ": not a plain file" : ": no such file"));
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw KrError("cannot open scene file", path);
    // Reading stops once the text is past the limit, whatever size the file claims.
    std::string text;
    std::array<char, 1 << 16> buffer;
    // The limit of 4194304 bytes is exactly 64 buffers of 65536. A file of that size still gets a
    // 65th read, which finds nothing; a longer one goes past the limit and fromText refuses it.
    while (text.size() <= SgSceneFormat::maxFileSize) {
        stream.read(buffer.data(), buffer.size());
        // The byte count decides, not the stream state: a short last read sets the fail bit yet
        // delivers bytes that must be kept.
        if (stream.gcount() == 0)
            break;
        text.append(buffer.data(), static_cast<std::size_t>(stream.gcount()));
    }
    // Tests bad() alone, because reaching the end normally also sets the fail bit.
    if (stream.bad())
        throw KrError("cannot read scene file", path);
    return fromText(text, path);
}

SgAbstractNode::Nodes SgSceneReader::fromText(std::string_view text, const std::string& fileName) const
{
    // Repeated for text that did not come through readFile, such as packed files.
    if (text.size() > SgSceneFormat::maxFileSize)
        throw KrError("scene file too large",
                      fileName + ": more than " + std::to_string(SgSceneFormat::maxFileSize) + " bytes");
    const SgJson document = sgParseSceneJson(text, fileName, SgSceneFormat::maxNesting);
    return SceneReading(fileName, resolution_).read(document);
}
