// The build's fixed settings.
#pragma once

namespace game {

struct GlobalDefine {
    // The "BT" server edition; off in this build, so every branch that needs it stays closed.
    static inline bool isBTServer = false;
    static constexpr const char* APP_CHANNEL_ID = "official";
    static constexpr const char* APP_CHANNEL_NAME = "官方";
    static constexpr const char* APP_DOWNLOAD_URL = "market://details?id=com.snowfox.client";
    static constexpr const char* APP_REVIEW_URL = "market://details?id=com.snowfox.client&review=1";
    // 24 lowercase hexadecimal characters.
    static constexpr const char* ANALYTICS_APP_KEY = "5f3c9a0d2b7e41c8a6d09e13";
    // The remote content bucket's id.
    static constexpr const char* BUCKET_ID = "3b1f6c2e-8d4a-4f7b-9e05-6a2c1d8b7f40";
    // The latest release of that bucket; a content path is appended to the `path` parameter.
    static constexpr const char* RemoteLoadPath =
        "https://content.localhost/buckets/3b1f6c2e-8d4a-4f7b-9e05-6a2c1d8b7f40/release_by_badge/latest/"
        "entry_by_path/content/?path=";
};

}  // namespace game
