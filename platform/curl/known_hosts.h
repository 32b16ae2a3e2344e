#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The key blobs that a known_hosts file holds for host at port, plain and hashed names alike.
std::vector<std::string> knownHostKeys(const std::filesystem::path& file, const std::string& host, int port);
