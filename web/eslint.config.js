// The playground's JavaScript is held to what the C++ is held to with -Wall -Wextra -Werror:
// `npm run lint` fails on any finding (warnings included), and each file is checked against
// the globals of the place it runs in, so that a browser name used in node code is an error.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['dist/', 'node_modules/'] },
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      eqeqeq: ['error', 'always', { null: 'ignore' }],
      'no-var': 'error',
      'prefer-const': 'error',
      'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none' }],
    },
  },
  {
    files: ['src/**/*.js'],
    ignores: ['src/worker.js', 'src/highlight-worker.js'],
    languageOptions: { globals: globals.browser },
  },
  {
    files: ['src/worker.js', 'src/highlight-worker.js'],
    languageOptions: { globals: globals.worker },
  },
  { files: ['*.mjs', 'test/**/*.{js,mjs}'], languageOptions: { globals: globals.node } },
  // These hand functions to the page (page.evaluate), which run there.
  {
    files: ['screenshot.mjs', 'test/browser/**/*.mjs'],
    languageOptions: { globals: globals.browser },
  },
];
