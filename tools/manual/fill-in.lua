-- Puts what aro-tq3-manual-figures wrote into the manual while pandoc reads it, and stops the
-- build when the manual and the code disagree: an unknown {{key}}, a missing picture, a picture
-- or a control badge the text never uses, or a factory preset without its description.
--
--   {{key}}            a value from values.txt (in text, inline code and code blocks)
--   {{block:name}}     alone in a paragraph: the Markdown block name.md
--   {{use:slug}}       the description of a factory preset, taken from the definition list
--                      inside the div #preset-uses (terms are preset names)
--   ![..](name.png)    a picture of the figures folder

local figures = os.getenv("TQ3_MANUAL_FIGURES") or error("TQ3_MANUAL_FIGURES is not set")
local values, used, problems = {}, {}, {}
local uses, usedUses = {}, {}

local function problem(text)
  problems[text] = true
end

for line in io.lines(figures .. "/values.txt") do
  local key, value = line:match("^([^\t]*)\t(.*)$")
  if key then
    values[key] = value:gsub("\\(.)", function(c) return c == "n" and "\n" or c end)
  end
end

local function lookup(key)
  local value = values[key]
  if value == nil then
    problem("unknown {{" .. key .. "}}")
    return "??" .. key .. "??"
  end
  used[key] = true
  return value
end

-- A value as inlines: words and spaces, a line break for each newline.
local function inlinesOf(text)
  local result = {}
  local lineNumber = 0
  for line in (text .. "\n"):gmatch("(.-)\n") do
    lineNumber = lineNumber + 1
    if lineNumber > 1 then table.insert(result, pandoc.LineBreak()) end
    local first = true
    for spaces, word in line:gmatch("(%s*)(%S+)") do
      if not first or #spaces > 0 then
        if not first then table.insert(result, pandoc.Space()) end
      end
      table.insert(result, pandoc.Str(word))
      first = false
    end
  end
  return result
end

local function substituteText(text)
  return (text:gsub("{{([^{}]+)}}", function(key) return lookup(key) end))
end

-- Pass 1: the descriptions of the factory presets, and the generated blocks.
local collect = {
  Div = function(div)
    if div.identifier ~= "preset-uses" then return nil end
    for _, block in ipairs(div.content) do
      if block.t == "DefinitionList" then
        for _, item in ipairs(block.content) do
          local name = pandoc.utils.stringify(item[1])
          if uses[name] then problem("preset " .. name .. " is described twice") end
          uses[name] = item[2][1]
        end
      end
    end
    return {}
  end,

  Para = function(para)
    local text = pandoc.utils.stringify(para)
    local name = text:match("^{{block:([%w%-]+)}}$")
    if not name then return nil end
    local file = io.open(figures .. "/" .. name .. ".md")
    if not file then
      problem("no generated block " .. name)
      return nil
    end
    local markdown = file:read("a")
    file:close()
    return pandoc.read(markdown, "markdown").blocks
  end,
}

-- Pass 2: values, descriptions and pictures.
local fill = {
  Str = function(str)
    local text = str.text
    if not text:find("{{", 1, true) then return nil end
    local result = {}
    local position = 1
    while true do
      local s, e, key = text:find("{{([^{}]+)}}", position)
      if not s then break end
      if s > position then table.insert(result, pandoc.Str(text:sub(position, s - 1))) end
      local slug = key:match("^use:(.+)$")
      if slug then
        local name = lookup("preset:" .. slug)
        local description = uses[name]
        if description == nil then
          problem("factory preset " .. name .. " has no description in #preset-uses")
        else
          usedUses[name] = true
          for _, inline in ipairs(pandoc.utils.blocks_to_inlines(description)) do table.insert(result, inline) end
        end
      elseif key:match("^callout:") then
        -- A control's number, set like the badges in the editor picture.
        table.insert(result, pandoc.Span(inlinesOf(lookup(key)), pandoc.Attr("", { "callout-number" })))
      else
        for _, inline in ipairs(inlinesOf(lookup(key))) do table.insert(result, inline) end
      end
      position = e + 1
    end
    if position <= #text then table.insert(result, pandoc.Str(text:sub(position))) end
    return result
  end,

  Code = function(code)
    code.text = substituteText(code.text)
    return code
  end,

  CodeBlock = function(block)
    block.text = substituteText(block.text)
    return block
  end,

  Image = function(image)
    local name = image.src:match("^([%w%-]+)%.png$")
    if not name then
      problem("a picture that is not one of the figures: " .. image.src)
      return nil
    end
    local path = figures .. "/" .. image.src
    local file = io.open(path)
    if not file then
      problem("missing figure " .. image.src)
      return nil
    end
    file:close()
    used["figure:" .. name] = true
    image.src = "file://" .. path
    return image
  end,
}

-- Pass 3: everything the code offers that must appear is used.
local check = {
  Pandoc = function(doc)
    for line in io.lines(figures .. "/figures.txt") do
      if line ~= "" and not used["figure:" .. line] then problem("figure " .. line .. ".png is not in the manual") end
    end
    for key, _ in pairs(values) do
      if key:match("^callout:") and not used[key] then problem("control " .. key:sub(9) .. " is not described") end
    end
    for name, _ in pairs(uses) do
      if not usedUses[name] then problem("#preset-uses describes " .. name .. ", which is not a factory preset") end
    end
    local list = {}
    for text, _ in pairs(problems) do table.insert(list, text) end
    if #list > 0 then
      table.sort(list)
      io.stderr:write("fill-in.lua: the manual and the code disagree:\n  " .. table.concat(list, "\n  ") .. "\n")
      os.exit(1)
    end
    return doc
  end,
}

return { collect, fill, check }
