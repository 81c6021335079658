/*
 * Creates font assets that record the settings they were asked for, without building any glyphs.
 */
#include "engine/ui/FontAsset.hpp"

namespace engine {

std::shared_ptr<FontAsset> FontAsset::CreateFontAsset(const std::string& sourceFont, int samplingPointSize,
                                                      int atlasPadding, GlyphRenderMode renderMode, int atlasWidth,
                                                      int atlasHeight, AtlasPopulationMode populationMode,
                                                      bool enableMultiAtlasSupport) {
    auto asset = std::make_shared<FontAsset>();
    asset->name = sourceFont + " SDF";
    // Filled by position, so the order must match the fields of FontAssetCreationSettings. Padding
    // and render mode are also copied to the asset itself, and nothing keeps the copies equal
    // later.
    asset->creationSettings = {sourceFont, samplingPointSize, atlasPadding, renderMode, atlasWidth, atlasHeight};
    asset->atlasPadding = atlasPadding;
    asset->renderMode = renderMode;
    asset->populationMode = populationMode;
    asset->multiAtlasTextures = enableMultiAtlasSupport;
    return asset;
}

}  // namespace engine
