/*
 * Turns the save store, the scene stack and the recorded platform calls into JSON documents, each
 * stamped with its frame number. Each dump builds an ordered document and hands it to jsonLine(),
 * so the order in which keys are added here is the order in which they print. Scenes go through
 * nodeJson(), which calls itself for the children, and platform calls through callJson().
 */
#include "runner/Dumps.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "runner/JsonWriter.h"

namespace runner {

namespace {

Json nodeJson(const engine::Node& node) {
    // Null for a node that is not a sprite. Its image and crop are then written as null rather
    // than left out, so every node has the same keys.
    const auto* const sprite = dynamic_cast<const engine::Sprite*>(&node);
    // Counts the fields set below, "children" included; a new field should raise it.
    constexpr std::size_t kNodeFields = 12;
    Json json = Json::object();
    json.get_ref<Json::object_t&>().reserve(kNodeFields);  // no growing and moving of the fields
    json["type"] = node.typeName();
    json["image"] = sprite != nullptr && sprite->hasImage() ? Json(sprite->getImage()) : Json(nullptr);
    if (sprite != nullptr && sprite->hasCrop()) {
        const engine::Rect crop = sprite->getCrop();
        json["crop"] = {crop.x, crop.y, crop.width, crop.height};
    } else {
        json["crop"] = nullptr;
    }
    const engine::Vec2 position = node.getPosition();
    const engine::Vec2 anchor = node.getAnchorPoint();
    json["pos"] = {position.x, position.y};
    json["anchor"] = {anchor.x, anchor.y};
    json["scale"] = node.getScale();
    json["rotation"] = node.getRotation();
    json["flipX"] = node.isFlippedX();
    json["opacity"] = node.getOpacity();
    json["visible"] = node.isVisible();
    json["z"] = node.getLocalZOrder();
    // The children come last because the document keeps its fields in a vector: a field added
    // beyond the reserved room would move them and leave this reference dangling.
    Json& children = json["children"] = Json::array();
    for (const engine::Node* const child : node.getChildren()) children.push_back(nodeJson(*child));
    return json;
}

const char* kindKey(engine::PlatformCall::Kind kind) {
    switch (kind) {
        case engine::PlatformCall::Kind::Audio: return "audio";
        case engine::PlatformCall::Kind::Host: return "host";
        case engine::PlatformCall::Kind::OpenURL: return "openURL";
        case engine::PlatformCall::Kind::Director: return "director";
        case engine::PlatformCall::Kind::Log: return "log";
    }
    return "unknown";
}

// Audio calls that name a file; the others (stop, pause, resume) have none.
bool audioCallHasFile(const std::string& op) {
    return op == "preloadMusic" || op == "playMusic" || op == "preloadEffect" || op == "playEffect";
}

// The kind is the key of the first field, so playing a looped effect gives {"playEffect" under
// "audio", then "file" and "loop"}.
Json callJson(const engine::PlatformCall& call) {
    Json json;
    const char* const kind = kindKey(call.kind);
    switch (call.kind) {
        case engine::PlatformCall::Kind::Audio:
            json[kind] = call.op;
            // A call that takes a file shows it even when the name is empty; another audio call
            // shows its text only when it has some.
            if (audioCallHasFile(call.op) || !call.text.empty()) json["file"] = call.text;
            if (call.hasLoop) json["loop"] = call.loop;
            break;
        case engine::PlatformCall::Kind::Host:
        case engine::PlatformCall::Kind::Director:
            json[kind] = call.op;
            break;
        case engine::PlatformCall::Kind::OpenURL:
        case engine::PlatformCall::Kind::Log:
            json[kind] = call.text;
            break;
    }
    return json;
}

}  // namespace

// The map is walked in key order, so equal stores give equal lines whatever the order of the
// writes.
std::string storeDump(std::uint64_t frame, const std::map<std::string, std::int32_t>& store) {
    Json json{{"frame", frame}, {"store", Json::object()}};
    Json& values = json["store"];
    for (const auto& [key, value] : store) values[key] = value;
    return jsonLine(json);
}

std::string treeDump(std::uint64_t frame, const std::vector<engine::Scene*>& scenes) {
    Json json{{"frame", frame}, {"scenes", Json::array()}};
    Json& nodes = json["scenes"];
    for (const engine::Scene* const scene : scenes) nodes.push_back(nodeJson(*scene));
    return jsonLine(json);
}

std::string logDump(std::uint64_t frame, const std::vector<engine::PlatformCall>& calls) {
    Json json{{"frame", frame}, {"log", Json::array()}};
    Json& events = json["log"];
    for (const engine::PlatformCall& call : calls) events.push_back(callJson(call));
    return jsonLine(json);
}

}  // namespace runner
