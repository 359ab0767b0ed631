#pragma once
// The engine-free part of loading the configuration tables: one table at a time into a
// pending registry, published only when every table has loaded. The configuration manager
// drives it from its timed routine, one table per frame:
//
//   loader.Begin();                                   // "开始加载配置文件"
//   for (name : ConfigLoader::TableNames()) {         // "Level", then "Role"
//       wait one frame;
//       path = ConfigLoader::SourcePath(name);        // "ConfigJson/Level"
//       ok = file exists at path ? loader.LoadTableFile(name, path)
//                                : loader.LoadTable(name, packaged text or nullptr);
//       if (!ok) stop;                                // the error is already logged
//   }
//   loader.Publish();                                 // "配置文件加载完毕", ConfigMng::Init

#include "config/ConfigMng.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ConfigLoader {
public:
    // Table names in enumeration value order.
    static std::vector<std::string_view> TableNames();
    // "ConfigJson/" followed by the table name, no extension.
    static std::string SourcePath(std::string_view tableName);
    // The files a folder may hold the table in, in the order they are tried: the source path
    // itself, then with ".json" (as a designer's copy in the working directory may be named),
    // then ".txt" (the other extension of packaged text resources).
    static std::vector<std::string> SourceFiles(std::string_view tableName);
    // "加载[{0}]出错,请检查对应的配置文件 {1}"
    static std::string LoadErrorMessage(std::string_view tableName, std::string_view cause);

    // Logs "开始加载配置文件" and starts an empty pending registry.
    void Begin();

    // Parses one table's text (nullptr: the source is missing) into the pending registry.
    // On failure logs the load error, drops every table of this run and returns false.
    bool LoadTable(std::string_view tableName, const std::string* source);
    // The same from the packaged table's cooked copy (CBOR) when there is one, current for its
    // text; `source` otherwise.
    bool LoadTable(std::string_view tableName, const std::string* source, const std::string* cooked);

    // Logs "加载下载目录的" + name, reads the whole file as the table's text and loads it.
    bool LoadTableFile(std::string_view tableName, const std::filesystem::path& file);

    // Logs "配置文件加载完毕" and publishes the pending registry in one assignment.
    // Does nothing and returns false after a failure.
    bool Publish();

    bool Failed() const { return m_failed; }
    const std::string& Error() const { return m_error; }

private:
    bool Fail(std::string_view tableName, std::string_view cause);

    ConfigRegistry m_pending;
    bool m_failed = false;
    std::string m_error;
};

}  // namespace game
