// Identifiers of the program's resources, controls and commands.
#pragma once

// Compile-time numbers the dialogs pass to the resource loader, control lookup and command
// dispatch.
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDD_VELMORA_DIALOG = 102;
constexpr int IDR_MAINFRAME = 128;
constexpr int IDB_PICTURE1 = 129;
constexpr int IDB_PICTURE2 = 130;
constexpr int IDR_BLEND_SHADER = 131;

constexpr int IDC_LOAD_BMP1 = 1000;
constexpr int IDC_LOAD_BMP2 = 1001;
constexpr int IDC_BLEND_SCROLL = 1002;
constexpr int IDC_DRAW_SURFACE = 1003;

// Compared after masking with SC_COMMAND_MASK, so its low bits must be zero.
constexpr unsigned IDM_ABOUTBOX = 0x0010;
