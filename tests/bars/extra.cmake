# The bars run as applications do: UTF-8 strings, per-monitor DPI and the
# common controls of version 6.
brimlo_add_manifest(${target} UTF8 DPI_AWARE VISUAL_STYLES)
