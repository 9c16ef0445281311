# The views as applications with the manifest get them: version 6 of the
# common controls and the UTF-8 code page.
brimlo_add_manifest(${target} UTF8 VISUAL_STYLES)
