// Font assets of the rich-text renderer: glyph atlases made from a source font, and the fallback
// list that supplies the characters an asset lacks. Headless, only the settings are kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class GlyphRenderMode { SDFAA = 0, RasterHinted = 1 };
// Dynamic assets add the glyphs of a font when they are first drawn.
enum class AtlasPopulationMode { Static = 0, Dynamic = 1 };

struct FontAssetCreationSettings {
    std::string sourceFont;
    int pointSize = 90;  // the sampling point size
    int padding = 9;
    GlyphRenderMode renderMode = GlyphRenderMode::SDFAA;
    int atlasWidth = 1024;
    int atlasHeight = 1024;
};

class FontAsset {
public:
    static std::shared_ptr<FontAsset> CreateFontAsset(const std::string& sourceFont, int samplingPointSize,
                                                      int atlasPadding, GlyphRenderMode renderMode, int atlasWidth,
                                                      int atlasHeight,
                                                      AtlasPopulationMode populationMode = AtlasPopulationMode::Dynamic,
                                                      bool enableMultiAtlasSupport = true);

    std::string name;
    FontAssetCreationSettings creationSettings;
    int atlasPadding = 9;
    GlyphRenderMode renderMode = GlyphRenderMode::SDFAA;
    AtlasPopulationMode populationMode = AtlasPopulationMode::Static;
    bool multiAtlasTextures = false;
    std::vector<std::shared_ptr<FontAsset>> fallbackFontAssetTable;
};

}  // namespace engine
