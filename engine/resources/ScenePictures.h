#pragma once
// What each scene asks its picture cache for in its first frames, by screen
// size: the rasters (picture, box, frame) a window's run made, recorded in a data
// file beside the pictures, with the order a player meets the scenes in. A
// scene's first frame's rasters can then be started before it is built, and
// those of its later frames and of the scenes after it made while it shows. A missing file foresees nothing;
// a damaged one says so once and foresees nothing.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Resources;

class ScenePictures {
public:
    struct Raster {
        std::string picture;
        int width = 0, height = 0;
        int frame = 0;  // the scene's drawn frame that made it, 0 for its first
        bool operator==(const Raster& o) const {
            return picture == o.picture && width == o.width && height == o.height && frame == o.frame;
        }
    };

    ScenePictures() = default;
    // Reads the data file at path (a resource path, ".json" added); "" reads nothing.
    static ScenePictures Load(const Resources& resources, const std::string& path);
    // From the file's document; false (and nothing foreseen) when it is not one.
    bool Read(const nlohmann::json& document, std::string& problem);

    // The rasters scene asked for first on a screen of width x height pixels, in order; empty when not recorded.
    const std::vector<Raster>& Of(const std::string& scene, int width, int height) const;
    // The scenes a player meets after scene, nearest first; empty for a scene not in the order.
    std::vector<std::string> After(const std::string& scene) const;
    bool Empty() const { return screens_.empty(); }

    // The latest frame a raster is told for (a few seconds of frames).
    static constexpr int kMaxFrame = 1000;
    // The key of a screen size in the file: "1920x1080".
    static std::string ScreenKey(int width, int height);

private:
    std::vector<std::string> order_;
    std::map<std::string, std::map<std::string, std::vector<Raster>>> screens_;  // screen -> scene -> rasters
};

}  // namespace engine
