/*
 * Turns a node graph into the text of a scene file in one pass over a growing list of entries. The
 * top nodes are entered first; writing an entry's fields calls back into referenceTo, which
 * answers the number of a known object or appends a new entry, and the loop goes on until no entry
 * is left unwritten. The children lists collected on the way are then checked as trees. The text
 * is complete before a file is touched, so a refused scene leaves an existing file as it was.
 */
#include "scenefiles/SgSceneWriter.h"

#include "foundation/KrError.h"
#include "foundation/KrFileWriter.h"
#include "scenefiles/SgSceneClassTable.h"
#include "scenefiles/SgSceneFormat.h"
#include "scenefiles/SgSceneTree.h"

#include <unordered_map>
#include <vector>

namespace {

/// One writing of one scene. Objects are numbered in the order they are
/// first reached (the top nodes first), and written in that order, one per
/// line; the graph is walked with a queue, never recursively.
class SceneWriting final : public SgSceneWriting {
public:
    std::string write(const SgAbstractNode::Nodes& topNodes)
    {
        SgJson root = SgJson::array();
        // Two different top nodes get 0 and 1. The same node given twice gets 0 both times, so
        // root becomes [0,0] and checkTree refuses it at its second place.
        for (std::size_t k = 0; k < topNodes.size(); ++k) {
            const SgJsonPlace place = SgJsonPlace() / "root" / k;
            if (!topNodes[k])
                fail(place, "a top node is none");
            const SgJson number = referenceTo(topNodes[k], place);
            if (entries_[number.get<std::size_t>()].sceneClass->isProxy())
                fail(place, topNodes[k]->printString() + " is stored by its file name and cannot be a top node");
            root.push_back(number);
        }
        std::string objects;
        // entries_.size() has to be read anew on each turn, because objectText appends the objects
        // it reaches first. This loop is the queue.
        for (std::size_t i = 0; i < entries_.size(); ++i)
            objects += (i == 0 ? "\n  " : ",\n  ") + objectText(i);
        // Must follow the loop above, which fills in the children of the entries.
        checkTree(root);
        return std::string("{\n \"format\": ") + SgJson(SgSceneFormat::name).dump() +
               ",\n \"version\": " + std::to_string(SgSceneFormat::version) + ",\n \"root\": " + root.dump() +
               ",\n \"objects\": [" + objects + "\n ]\n}\n";
    }

    [[noreturn]] void fail(const SgJsonPlace& place, const std::string& problem) const override
    {
        throw KrError("scene cannot be written", "at " + place.description() + ": " + problem);
    }

    [[noreturn]] void failWith(const SgJsonPlace& place, const KrError& error) const override
    {
        const std::string detail = error.detail().empty() ? "" : ": " + error.detail();
        throw KrError("scene cannot be written", "at " + place.description() + ": " + error.text() + detail);
    }

    // Fields call this for the objects they refer to. The answer is null for no object, otherwise
    // the object's index in the file's objects list; nothing is written here, so a loop of
    // references ends at the lookup.
    SgJson referenceTo(const std::shared_ptr<KrAbstractObject>& object, const SgJsonPlace& place) override
    {
        if (!object)
            return nullptr;
        // Comes before the limit check, so that a full scene can still refer to objects it already
        // holds.
        if (const auto found = numbers_.find(object.get()); found != numbers_.end())
            return found->second;
        const SgSceneClass* sceneClass = SgSceneClassTable::system().forClass(krClassOf(*object));
        if (!sceneClass)
            fail(place, object->printString() + " cannot be stored in a scene file");
        if (entries_.size() == SgSceneFormat::maxObjects)
            fail(place, "more than " + std::to_string(SgSceneFormat::maxObjects) + " objects");
        std::shared_ptr<KrAbstractObject> stored;
        try {
            // The stored form may be another object, such as a proxy for a geometry. An error
            // raised while making it knows nothing of the file, so failWith adds the place.
            stored = sceneClass->storedFormOf(object);
        } catch (const KrError& error) {
            failWith(place, error);
        }
        const std::size_t number = entries_.size();
        // The object itself is kept too: its address identifies it until the writing ends.
        entries_.push_back({object, std::move(stored), sceneClass, {}});
        numbers_.emplace(object.get(), number);
        return number;
    }

private:
    // Numbering goes by the address of object, while the fields are read from stored. children
    // stays empty unless the class has a field that holds children.
    struct Entry {
        std::shared_ptr<KrAbstractObject> object;
        std::shared_ptr<KrAbstractObject> stored;
        const SgSceneClass* sceneClass;
        SgJson children;
    };

    static SgJsonPlace objectPlace(std::size_t i) { return SgJsonPlace() / "objects" / i; }

    /// The object's line: its class, then each field in declaration order.
    std::string objectText(std::size_t i)
    {
        const SgSceneClass& sceneClass = *entries_[i].sceneClass;
        std::string text = "{\"class\": " + SgJson(sceneClass.name()).dump();
        for (const SgSceneField& field : sceneClass.fields()) {
            // The entry may move while the field writes: new objects are appended.
            const auto stored = entries_[i].stored;
            SgJson value = field.write(*stored, *this, objectPlace(i) / field.name);
            text += ", " + SgJson(field.name).dump() + ": " + value.dump();
            // Kept for checkTree, and moved only after dump has used the value.
            if (field.holdsChildren)
                entries_[i].children = std::move(value);
        }
        return text + "}";
    }

    /// The reader's tree rules, so that nothing is written that it would refuse.
    void checkTree(const SgJson& root) const
    {
        SgSceneTree tree(entries_.size(), SgSceneFormat::maxTreeDepth,
                         [this](const SgJsonPlace& place, const std::string& problem) { fail(place, problem); });
        for (std::size_t k = 0; k < root.size(); ++k)
            tree.addTop(root[k].get<std::size_t>(), SgJsonPlace() / "root" / k);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const SgJson& children = entries_[i].children;
            // An entry without children skips this loop, so childrenField is asked only where a
            // children field was written.
            for (std::size_t k = 0; k < children.size(); ++k) {
                const SgSceneField* field = entries_[i].sceneClass->childrenField();
                tree.addChild(i, children[k].get<std::size_t>(), objectPlace(i) / field->name / k);
            }
        }
        tree.check();
    }

    std::unordered_map<const KrAbstractObject*, std::size_t> numbers_;
    std::vector<Entry> entries_;
};

} // namespace

std::string SgSceneWriter::textFor(const SgAbstractNode::Nodes& topNodes)
{
    // A new SceneWriting for each call makes the numbers start at 0 again.
    return SceneWriting().write(topNodes);
}

void SgSceneWriter::writeToFilename(const SgAbstractNode::Nodes& topNodes, const std::string& path)
{
    KrFileWriter::replaceContents(path, textFor(topNodes), "cannot write scene file");
}
