#include "runner/Dumps.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "runner/JsonWriter.h"

namespace runner {

namespace {

void writeNode(JsonWriter& json, const engine::Node& node) {
    const auto* const sprite = dynamic_cast<const engine::Sprite*>(&node);
    json.beginObject();
    json.key("type").string(node.typeName());
    json.key("image");
    if (sprite != nullptr && sprite->hasImage()) {
        json.string(sprite->getImage());
    } else {
        json.null();
    }
    json.key("crop");
    if (sprite != nullptr && sprite->hasCrop()) {
        const engine::Rect crop = sprite->getCrop();
        json.beginArray().number(crop.x).number(crop.y).number(crop.width).number(crop.height).endArray();
    } else {
        json.null();
    }
    const engine::Vec2 position = node.getPosition();
    const engine::Vec2 anchor = node.getAnchorPoint();
    json.key("pos").beginArray().number(position.x).number(position.y).endArray();
    json.key("anchor").beginArray().number(anchor.x).number(anchor.y).endArray();
    json.key("scale").number(node.getScale());
    json.key("rotation").number(node.getRotation());
    json.key("flipX").boolean(node.isFlippedX());
    json.key("opacity").integer(node.getOpacity());
    json.key("visible").boolean(node.isVisible());
    json.key("z").integer(node.getLocalZOrder());
    json.key("children").beginArray();
    for (const engine::Node* const child : node.getChildren()) writeNode(json, *child);
    json.endArray();
    json.endObject();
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

void writeCall(JsonWriter& json, const engine::PlatformCall& call) {
    json.beginObject();
    json.key(kindKey(call.kind));
    switch (call.kind) {
        case engine::PlatformCall::Kind::Audio:
            json.string(call.op);
            if (audioCallHasFile(call.op) || !call.text.empty()) json.key("file").string(call.text);
            if (call.hasLoop) json.key("loop").boolean(call.loop);
            break;
        case engine::PlatformCall::Kind::Host:
        case engine::PlatformCall::Kind::Director:
            json.string(call.op);
            break;
        case engine::PlatformCall::Kind::OpenURL:
        case engine::PlatformCall::Kind::Log:
            json.string(call.text);
            break;
    }
    json.endObject();
}

}  // namespace

std::string storeDump(std::uint64_t frame, const std::map<std::string, std::int32_t>& store) {
    JsonWriter json;
    json.beginObject().key("frame").integer(static_cast<std::int64_t>(frame)).key("store").beginObject();
    for (const auto& [key, value] : store) json.key(key).integer(value);
    json.endObject().endObject();
    return json.text();
}

std::string treeDump(std::uint64_t frame, const std::vector<engine::Scene*>& scenes) {
    JsonWriter json;
    json.beginObject().key("frame").integer(static_cast<std::int64_t>(frame)).key("scenes").beginArray();
    for (const engine::Scene* const scene : scenes) writeNode(json, *scene);
    json.endArray().endObject();
    return json.text();
}

std::string logDump(std::uint64_t frame, const std::vector<engine::PlatformCall>& calls) {
    JsonWriter json;
    json.beginObject().key("frame").integer(static_cast<std::int64_t>(frame)).key("log").beginArray();
    for (const engine::PlatformCall& call : calls) writeCall(json, call);
    json.endArray().endObject();
    return json.text();
}

}  // namespace runner
