#!/usr/bin/python3
"""Writes the C++ header of a chip or configuration-block register map from its table.

Usage: generate.py <table> <output header>

A table is plain text, one statement per line ('#' starts a comment):

  map <ClassName> <namespace> <source file named by refusals>
  reg <member> <offset> <width> <cache bits> <rw|w|r|none> <reset> [count=N] [stride=S] [self=MASK] [fields=<member>]
  f <field> <lowest bit> <width>
  group <member> <ClassName> <count> <base> <stride>
    reg ... (offsets relative to the group's base)
  end

A register's fields follow its `reg` line; `fields=` gives it the fields of an earlier register.
"""
import sys


def number(text):
    return int(text, 0)


def upper(name):
    return name[0].upper() + name[1:]


class Reg:
    def __init__(self, words):
        self.member = words[1]
        self.offset = number(words[2])
        self.width = int(words[3])
        self.cache = int(words[4])
        self.access = words[5]
        self.reset = number(words[6])
        self.count = None
        self.stride = 1
        self.selfclear = 0
        self.like = None
        for option in words[7:]:
            key, value = option.split('=')
            if key == 'count':
                self.count = int(value)
            elif key == 'stride':
                self.stride = number(value)
            elif key == 'self':
                self.selfclear = number(value)
            elif key == 'fields':
                self.like = value
            else:
                raise SystemExit('unknown option ' + option)
        self.fields = []
        assert self.access in ('rw', 'w', 'r', 'none'), self.access
        assert self.reset < (1 << self.width)

    def class_name(self):
        return upper(self.member) + 'Register'


class Group:
    def __init__(self, words):
        self.member = words[1]
        self.class_name = words[2]
        self.count = int(words[3])
        self.base = number(words[4])
        self.stride = number(words[5])
        self.regs = []


def parse(path):
    regmap = {'regs': [], 'items': []}
    group = None
    last = None
    for raw in open(path, encoding='utf-8'):
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if words[0] == 'map':
            regmap['name'], regmap['namespace'], regmap['file'] = words[1], words[2], words[3]
        elif words[0] == 'reg':
            last = Reg(words)
            if last.like:
                source = [r for r in regmap['regs'] if r.member == last.like]
                last.fields = list(source[0].fields)
            regmap['regs'].append(last)
            (group.regs if group else regmap['items']).append(last)
        elif words[0] == 'f':
            lsb, width = int(words[2]), int(words[3])
            assert lsb + width <= last.width, (last.member, words[1])
            last.fields.append((words[1], lsb, width))
        elif words[0] == 'group':
            group = Group(words)
            regmap['items'].append(group)
        elif words[0] == 'end':
            group = None
        else:
            raise SystemExit('unknown statement ' + words[0])
    return regmap


def field_type(width):
    for bits in (8, 16, 32, 64):
        if width <= bits:
            return 'std::uint%d_t' % bits
    raise SystemExit('field too wide')


ACCESS = {'rw': 'ReadWriteRegister', 'w': 'WriteOnlyRegister', 'r': 'ReadOnlyRegister', 'none': 'HeldRegister'}


def register_class(reg, file_constant, out):
    base = 'zuregmap::%s<std::uint%d_t, %d, 0x%X, 0x%X, %s>' % (ACCESS[reg.access], reg.cache, reg.width, reg.reset,
                                                                   reg.selfclear, file_constant)
    out.append('  class %s : public %s {' % (reg.class_name(), base))
    out.append('   public:')
    out.append('    using %s::%s;' % (ACCESS[reg.access], ACCESS[reg.access]))
    writable = reg.access in ('rw', 'w')
    readable = reg.access in ('rw', 'r')
    for name, lsb, width in reg.fields:
        t = field_type(width)
        n = upper(name)
        value_type = 'bool' if width == 1 else 'std::uint64_t'
        out.append('    %s get%s() const noexcept { return field<%d, %d>(); }' % (t, n, lsb, width))
        if writable:
            out.append('    void set%s(%s value, nZUAPALS100::tStatus& status) noexcept {' % (n, value_type))
            out.append('      setField<%d, %d>(value, status);' % (lsb, width))
            out.append('    }')
            out.append('    void write%s(%s value, nZUAPALS100::tStatus& status, bool force, bool waitForCompletion,'
                       % (n, value_type))
            out.append('                 std::int32_t timeoutMs) {')
            out.append('      setField<%d, %d>(value, status);' % (lsb, width))
            out.append('      write(status, force, waitForCompletion, timeoutMs);')
            out.append('    }')
        if readable:
            out.append('    %s read%s(nZUAPALS100::tStatus& status, std::int32_t timeoutMs) {' % (t, n))
            out.append('      read(status, timeoutMs);')
            out.append('      return get%s();' % n)
            out.append('    }')
    out.append('  };')


def initializers(reg, base, indent):
    if reg.count is None:
        return '%s(bus, context, 0x%X%s)' % (reg.member, reg.offset, base)
    elements = ', '.join('{bus, context, 0x%X%s}' % (reg.offset + i * reg.stride, base) for i in range(reg.count))
    return '%s{%s}' % (reg.member, elements)


def member(reg):
    if reg.count is None:
        return '  %s %s;' % (reg.class_name(), reg.member)
    return '  %s %s[%d];' % (reg.class_name(), reg.member, reg.count)


def layout_rows(reg, base, prefix):
    rows = []
    for i in range(reg.count or 1):
        name = prefix + reg.member + ('[%d]' % i if reg.count is not None else '')
        rows.append('      {"%s", 0x%X, %d, 0x%X},' % (name, base + reg.offset + i * reg.stride, reg.width, reg.reset))
    return rows


def generate(regmap):
    name = regmap['name']
    file_constant = 'k%sFile' % name
    out = ['// Generated by zephralRegMapsCPP/generate.py from its table; do not edit.', '#pragma once', '',
           '#include <cstdint>', '', '#include "zephralRegMapsCPP/ChipRegister.h"', '',
           'namespace %s {' % regmap['namespace'], '',
           'inline constexpr char %s[] = "%s";' % (file_constant, regmap['file']), '']
    classes = []
    for reg in regmap['regs']:
        register_class(reg, file_constant, classes)
    layout = []
    for item in regmap['items']:
        if isinstance(item, Group):
            for g in range(item.count):
                for reg in item.regs:
                    layout += layout_rows(reg, item.base + g * item.stride, '%s[%d].' % (item.member, g))
        else:
            layout += layout_rows(item, 0, '')
    groups = [i for i in regmap['items'] if isinstance(i, Group)]
    for group in groups:
        out.append('struct %s {' % group.class_name)
        group_classes = []
        for reg in group.regs:
            register_class(reg, file_constant, group_classes)
        out += group_classes
        out.append('  %s(zuifw::InstructionTarget* bus, zuifw::ContextInterface* context, std::uint64_t base) noexcept'
                   % group.class_name)
        out.append('      : ' + ',\n        '.join(initializers(r, ' + base', '') for r in group.regs) + ' {}')
        out.append('  %s(const %s&) = delete;' % (group.class_name, group.class_name))
        out.append('  %s& operator=(const %s&) = delete;' % (group.class_name, group.class_name))
        for reg in group.regs:
            out.append(member(reg))
        out.append('};')
        out.append('')
    out.append('struct %s {' % name)
    out += classes
    inits = []
    members = []
    for item in regmap['items']:
        if isinstance(item, Group):
            elements = ', '.join('{bus, context, 0x%X}' % (item.base + g * item.stride) for g in range(item.count))
            inits.append('%s{%s}' % (item.member, elements))
            members.append('  %s %s[%d];' % (item.class_name, item.member, item.count))
        else:
            inits.append(initializers(item, '', ''))
            members.append(member(item))
    out.append('  %s(zuifw::InstructionTarget* bus, zuifw::ContextInterface* context) noexcept' % name)
    out.append('      : ' + ',\n        '.join(inits) + ' {}')
    out.append('  %s(const %s&) = delete;' % (name, name))
    out.append('  %s& operator=(const %s&) = delete;' % (name, name))
    out.append('')
    out += members
    out.append('')
    out.append('  // Every register the map constructs, in member order: name, offset, width, reset value.')
    out.append('  static constexpr zuregmap::RegisterLayout kLayout[] = {')
    out += layout
    out.append('  };')
    out.append('};')
    out.append('')
    out.append('}  // namespace %s' % regmap['namespace'])
    out.append('')
    return '\n'.join(out), None


def main():
    regmap = parse(sys.argv[1])
    # Classes of group registers live in the group's struct only.
    grouped = set(id(r) for i in regmap['items'] if isinstance(i, Group) for r in i.regs)
    text = generate_filtered(regmap, grouped)
    with open(sys.argv[2], 'w', encoding='utf-8') as f:
        f.write(text)


def generate_filtered(regmap, grouped):
    top = dict(regmap)
    top['regs'] = [r for r in regmap['regs'] if id(r) not in grouped]
    return generate(top)[0]


if __name__ == '__main__':
    main()
