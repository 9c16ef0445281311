# Doxygen's INPUT_FILTER for the public headers, which keep plain // comments:
# prints the header with the comments that document declarations turned into
# Doxygen's, every line where it was (warnings name the header's own lines).
#   - the comment that opens the file, before its first #-line: the file's
#   - a comment block right above a declaration, outside function bodies:
#     that declaration's, and that of each declaration right below it (no
#     blank line, no comment between) of the same family: the other half of
#     a GetX/SetX pair, an overload, a constant of the same first word
#     (AlignLeft after AlignNone), any field under "The record...", or one
#     the comment names (as "SendBack" in "... (BringToFront) or ...
#     (SendBack)"). Those get it as a trailing ///< comment. Any other
#     declaration below it is left undocumented, so that Doxygen warns.
#   - a comment after a declaration on its line: that declaration's
#   - blank-separated comments, "// ---- Section ----" lines and comments in
#     function bodies stay plain
# The file joins the group of its area (include/brimlo/<area>/, testkit.h).

function strip(s,    out, i, c, q) {
  # The code of a line, as long as the line up to its comment: the insides
  # of string and character literals become spaces.
  out = ""; q = ""
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (q != "") {
      if (c == "\\") { out = out "  "; i++; continue }
      if (c == q) { q = ""; out = out c } else out = out " "
      continue
    }
    if (c == "\"" || c == "'") { q = c; out = out c; continue }
    if (c == "/" && substr(s, i + 1, 1) == "/") break
    out = out c
  }
  return out
}

function is_comment(i) { return line[i] ~ /^[ \t]*\/\// }
function is_section(i) { return line[i] ~ /^[ \t]*\/\/ *----/ }
function is_blank(i) { return line[i] ~ /^[ \t]*$/ }
function is_pp(i) { return line[i] ~ /^[ \t]*#/ }
function is_decl(i,    c) {
  if (i > n || is_comment(i) || is_blank(i) || is_pp(i)) return 0
  c = code[i]
  if (c ~ /^[ \t]*}/ || c ~ /^[ \t]*(public|private|protected)[ \t]*:/) return 0
  if (c ~ /^[ \t]*(namespace|static_assert|using namespace)[ \t(]/) return 0
  return 1
}
# The doc text of a comment line: "// text" becomes "text".
function text_of(s) {
  sub(/^[ \t]*\/\/ ?/, "", s)
  return s
}
# The line with its own trailing comment (if any) turned into ///<, or else
# the given text added as one. A deleted copy gets a text of its own.
function with_trailing(i, extra,    s, c, pos) {
  s = line[i]
  c = code[i]
  if (c ~ /=[ \t]*delete[ \t]*;/) extra = "Not copyable (deleted)."
  if (length(c) < length(s) && substr(s, length(c) + 1, 2) == "//") {
    pos = length(c)
    return substr(s, 1, pos) "///<" substr(s, pos + 3)
  }
  return extra != "" ? s "  ///< " extra : s
}

# What a declaration declares: "v:Name" for a variable (a data member, a
# constant), "e:Name" for a pointer to a function (an event), or the
# function's name, from its code.
function decl_name(c,    p, e, head) {
  if (match(c, /\([ \t]*\*[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*\)[ \t]*\(/)) {
    head = substr(c, RSTART, RLENGTH)
    gsub(/[^A-Za-z0-9_]/, "", head)
    return "e:" head
  }
  p = index(c, "(")
  e = index(c, "=")
  if (p == 0 || (e > 0 && e < p && substr(c, e + 1, 1) != "=" && substr(c, e - 1, 1) !~ /[!<>=]/)) {
    head = e > 0 ? substr(c, 1, e - 1) : c
    sub(/[ \t;]*(\[[^]]*\])?[ \t;]*$/, "", head)
    if (match(head, /[A-Za-z_][A-Za-z0-9_]*$/)) return "v:" substr(head, RSTART)
    return "v:"
  }
  head = substr(c, 1, p - 1)
  sub(/[ \t]+$/, "", head)
  if (match(head, /operator[ \t]*[^A-Za-z0-9_ \t]+$/)) return substr(head, RSTART)
  if (match(head, /~?[A-Za-z_][A-Za-z0-9_]*$/)) return substr(head, RSTART)
  return "v:"
}
# A property's name without its Get/Set: GetLeft and SetLeft are one family.
function stem(name) {
  if (name ~ /^(Get|Set)[A-Z]/) return substr(name, 4)
  return name
}
# The first word of a name: "Align" of AlignLeft, "WM" of WM_SETFONT.
function lead(name) {
  if (match(name, /^[A-Z0-9]+_/)) return substr(name, 1, RLENGTH - 1)
  match(name, /^.[a-z0-9]*/)
  return substr(name, 1, RLENGTH)
}
# Whether text holds word as a whole word.
function names(text, word,    at, before, after) {
  if (word == "") return 0
  while ((at = index(text, word)) > 0) {
    before = at > 1 ? substr(text, at - 1, 1) : " "
    after = substr(text, at + length(word), 1)
    if (before !~ /[A-Za-z0-9_~]/ && after !~ /[A-Za-z0-9_]/) return 1
    text = substr(text, at + length(word))
  }
  return 0
}
# Whether the comment text above the declaration first (of the run) also
# documents the declaration name: a variable after variables of the same
# first word (a run of constants) or under "The record" (a kind's fields),
# the other half of a Get/Set pair, an overload, or any one it names.
function family(name, first, text,    n, f) {
  n = substr(name, 3); f = substr(first, 3)
  if (name ~ /^e:/) return names(text, n)
  if (name ~ /^v:/) {
    if (first !~ /^[ev]:/) return names(text, n)
    return (first ~ /^v:/ && lead(n) == lead(f)) || text ~ /^The record/ || names(text, n)
  }
  if (first ~ /^[ev]:/) return names(text, name) || names(text, stem(name))
  return stem(name) == stem(first) || names(text, name) || names(text, stem(name))
}

{ line[++n] = $0 }

END {
  # Pass 1: where function bodies are, and where declarations end.
  sp = 0; bodies = 0; cur = ""
  for (i = 1; i <= n; i++) {
    inbody[i] = bodies > 0
    depth[i] = sp
    opens[i] = 0
    if (is_pp(i)) { code[i] = ""; ends[i] = 1; continue }
    code[i] = strip(line[i])
    s = code[i]
    for (k = 1; k <= length(s); k++) {
      ch = substr(s, k, 1)
      if (ch == "{") {
        type = "b"
        if (bodies == 0 && cur ~ /(^|[^A-Za-z0-9_])(namespace|struct|class|union|enum)([^A-Za-z0-9_]|$)/)
          type = cur ~ /(^|[^A-Za-z0-9_])enum([^A-Za-z0-9_]|$)/ ? "e" : "s"
        stack[++sp] = type
        if (type == "b") bodies++; else opens[i] = 1
        cur = ""
      } else if (ch == "}") {
        if (sp > 0) { if (stack[sp] == "b") bodies--; sp-- }
        cur = ""
      } else if (ch == ";" || (ch == "," && sp > 0 && stack[sp] == "e")) {
        # A declaration ends; in an enum, so does each enumerator.
        cur = ""
      } else {
        cur = cur ch
      }
    }
    cur = cur " "
    ends[i] = bodies == 0 && cur ~ /^[ \t]*$/
  }

  area = FILENAME
  if (match(area, /include\/brimlo\/[a-z_]+\//)) {
    area = substr(area, RSTART + 15, RLENGTH - 16)
  } else if (area ~ /testkit\.h$/) {
    area = "testkit"
  } else {
    area = ""
  }

  # The area's group holds what the innermost namespace of the file declares
  # (a group around the namespace itself would hold only the namespace).
  gopen = 0; gclose = 0
  if (area != "") {
    for (i = 1; i <= n; i++) {
      if (line[i] ~ /^namespace[ \t]+[A-Za-z_:]+[ \t]*\{/) gopen = i
      else if (gopen && !is_blank(i) && !is_comment(i)) break
    }
    for (i = gopen + 1; gopen && i <= n; i++)
      if (line[i] ~ /^}[ \t]*\/\/[ \t]*namespace/) { gclose = i; break }
    if (!gclose) gopen = 0
  }

  # Pass 2: print.
  filedoc = 0
  for (i = 1; i <= n; i++) {
    if (!(is_comment(i) && !inbody[i] && !is_section(i))) {
      out = line[i]
      # A declaration's own comment after it, outside bodies.
      if (!inbody[i] && !is_comment(i) && !is_pp(i) && code[i] ~ /[^ \t]/ && code[i] !~ /^[ \t]*}/ &&
          (length(code[i]) < length(line[i]) || code[i] ~ /=[ \t]*delete[ \t]*;/))
        out = with_trailing(i, "")
      if (i == gopen) out = out " /** @addtogroup " area " */ /** @{ */"
      if (i == gclose) out = "/** @} */ " out
      print out
      continue
    }
    j = i
    while (j + 1 <= n && is_comment(j + 1) && !is_section(j + 1)) j++
    if (j + 1 <= n && is_pp(j + 1) && !filedoc) {
      for (k = i; k <= j; k++) print "/// " text_of(line[k]) (k == j ? " @file" : "")
      filedoc = 1
      i = j
      continue
    }
    if (!is_decl(j + 1)) {
      for (k = i; k <= j; k++) print line[k]
      i = j
      continue
    }
    joined = ""
    for (k = i; k <= j; k++) {
      print substr(line[k], 1, index(line[k], "//") - 1) "///" substr(line[k], index(line[k], "//") + 2)
      joined = joined (joined == "" ? "" : " ") text_of(line[k])
    }
    # The declarations it covers: the family below it, up to a blank line,
    # a comment, a scope that opens or the end of the scope.
    k = j + 1; first = ""
    while (1) {
      e = k
      while (e < n && !ends[e]) e++
      stmt = ""
      for (m = k; m <= e; m++) stmt = stmt " " code[m]
      name = decl_name(stmt)
      if (first == "") first = name
      else if (!family(name, first, joined) && stmt !~ /=[ \t]*delete[ \t]*;/) { e = k - 1; break }
      for (m = k; m < e; m++) print line[m]
      print with_trailing(e, k == j + 1 ? "" : joined)
      if (opens[e] || !is_decl(e + 1) || depth[e + 1] != depth[j + 1]) break
      k = e + 1
    }
    i = e
  }
}
