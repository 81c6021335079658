// Marker attributes of configuration records. Only ConfiguableAttribute::fileName changes what the
// client does; the others describe the tables for the export tooling.
//   struct ServerGroup { static constexpr ConfiguableAttribute CONFIGUABLE{{}, "ServerList"}; ... };
//   struct CareerConfig { static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Client}; ... };
#pragma once

#include <string_view>

namespace game {

// Flags: 5 is client and administration, 6 server and administration.
enum class ExportTarget : int { All = -1, Client = 1, Server = 2, Admin = 4 };

constexpr ExportTarget operator|(ExportTarget a, ExportTarget b) {
    return static_cast<ExportTarget>(static_cast<int>(a) | static_cast<int>(b));
}

// The type is a configuration table. `fileName` replaces the type name in the resource path;
// `subclassFieldFirst` puts a derived record's own columns before the inherited ones.
struct ConfiguableAttribute {
    constexpr explicit ConfiguableAttribute(std::string_view sheet = {}, std::string_view file = {},
                                            bool subclassFirst = false)
        : excelSheetName(sheet), fileName(file), subclassFieldFirst(subclassFirst) {}

    std::string_view excelSheetName;
    std::string_view fileName;
    bool subclassFieldFirst;
};

// The table or column is exported for these sides.
struct ExportOptionAttribute {
    constexpr explicit ExportOptionAttribute(ExportTarget target) : exportTarget(target) {}

    ExportTarget exportTarget;
};

// Field markers read only by the tooling; the client gives them no meaning.
struct ConfigIgnoreAttribute {};  // not a table column: state the backend or the client fills
struct ExcelFreezeAttribute {};   // a frozen identifying column of the source sheet
struct ExcelSheetEnumAttribute {};
struct AutoFillEnumAttribute {};  // an enumeration column the tooling fills from the values

}  // namespace game
