# brimlo_add_manifest(<target> [UTF8] [DPI_AWARE] [VISUAL_STYLES])
#
# Embeds an application manifest in the executable <target>:
#   UTF8           the process code page (CP_ACP) is UTF-8 (Windows 10 1903
#                  and later), so the library's std::string and const char*
#                  carry UTF-8
#   DPI_AWARE      per-monitor DPI awareness (v2 where the system has it),
#                  system awareness on systems older than Windows 8.1
#   VISUAL_STYLES  the common controls come from comctl32 version 6
# The manifest always declares Windows 7 to 11 as supported systems. With
# MinGW (GCC or clang) it becomes resource 1 of type RT_MANIFEST through the
# resource compiler; with MSVC it is a .manifest source that the linker
# merges into the one it writes. One manifest per executable: a target that
# embeds one of its own must not call this too.
include_guard(GLOBAL)

if(WIN32 AND NOT MSVC)
  enable_language(RC)
endif()

function(brimlo_add_manifest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "UTF8;DPI_AWARE;VISUAL_STYLES" "" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "brimlo_add_manifest: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "brimlo_add_manifest: no target ${target}")
  endif()

  set(dependency "")
  if(arg_VISUAL_STYLES)
    string(APPEND dependency [[
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
]])
  endif()
  set(settings "")
  if(arg_UTF8)
    string(APPEND settings [[
      <activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>
]])
  endif()
  if(arg_DPI_AWARE)
    # dpiAwareness wins where it is known (Windows 10 1607 and later); older
    # systems read dpiAware, where "true/pm" is per-monitor on 8.1 and system
    # awareness before it.
    string(APPEND settings [[
      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>
      <dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>
]])
  endif()
  set(application "")
  if(settings)
    set(application "  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n    <windowsSettings>\n${settings}    </windowsSettings>\n  </application>\n")
  endif()

  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest.d)
  set(manifest ${dir}/${target}.manifest)
  file(CONFIGURE OUTPUT ${manifest} @ONLY CONTENT [[
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
@dependency@@application@  <compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">
    <application>
      <supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>
      <supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>
      <supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>
      <supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>
    </application>
  </compatibility>
</assembly>
]])

  if(MSVC)
    target_sources(${target} PRIVATE ${manifest})
  else()
    # 1 is the process manifest's id, 24 is RT_MANIFEST.
    set(rc ${dir}/${target}.manifest.rc)
    file(CONFIGURE OUTPUT ${rc} @ONLY CONTENT "1 24 \"@manifest@\"\n")
    target_sources(${target} PRIVATE ${rc})
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${manifest})
  endif()
endfunction()
