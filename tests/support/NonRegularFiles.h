// Whatever a path can name besides a regular file, as the system at hand has
// them (folders, pipes, devices, and where there are such, sockets and links
// to devices), made for a test and gone with the object.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CNonRegularFiles {
  public:
    CNonRegularFiles();
    ~CNonRegularFiles();
    CNonRegularFiles(const CNonRegularFiles&) = delete;
    CNonRegularFiles& operator=(const CNonRegularFiles&) = delete;

    // Makes them, those that live in folders in this one; a fatal failure
    // names the one that could not be made.
    void Make(const std::filesystem::path& folder);
    const std::vector<std::u16string>& Paths() const { return m_paths; }

    struct Impl;

  private:
    std::unique_ptr<Impl> m_impl;
    std::vector<std::u16string> m_paths;
};
