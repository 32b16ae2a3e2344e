// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <string>
#include <vector>

// ~/.ssh, where known_hosts and the user's keys are.
std::filesystem::path userSshFolder();
// The key blobs that a known_hosts file holds for host at port, plain and hashed names alike.
std::vector<std::string> knownHostKeys(const std::filesystem::path& file, const std::string& host, int port);
// Appends the line to known_hosts in folder, creating the folder (0700) and the file (0600) when they are
// missing.
bool addKnownHost(const std::filesystem::path& folder, const std::string& line);
